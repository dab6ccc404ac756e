// The system date, from the system clock in local time.
#pragma once

namespace dos {

struct Date {
  int day, month, year;  // 1..31, 1..12, four digits
};

Date Today();

}  // namespace dos
