#include "forecast/request.h"

#include <cstdio>

#include "forecast/date_text.h"

namespace forecast {

std::string DisplayDate(const CalendarDate& date) {
  const std::string day = date.day < 0 ? std::to_string(date.day) : " " + std::to_string(date.day);
  return day + "." + std::to_string(date.month) + "." + std::to_string(date.year);
}

std::string ReportFileName(const ForecastRequest& request, const CalendarDate& date) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d%02d", date.day % 100, date.month % 100);
  const int lastDigit = (date.year % 10 + 10) % 10;
  return std::string{request.modeCode, request.kindCode} + digits + "-" +
         static_cast<char>('0' + lastDigit) + ".TXT";
}

CalendarDate NextPeriodDate(int mode, const CalendarDate& date) {
  CalendarDate next = date;
  if (mode != kFastProgressionMode) {
    ++next.year;
    return next;
  }
  int d = date.day + 12;
  for (int length = DaysInMonth(next.month, next.year); length > 0 && d >= length + 1;
       length = DaysInMonth(next.month, next.year)) {
    d -= length;
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
  }
  next.day = d;
  return next;
}

}  // namespace forecast
