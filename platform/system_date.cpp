/*
 * Converts the clock's local time to calendar numbers, with January as 1, not 0.
 */
#include "platform/system_date.h"

#include <ctime>

namespace dos {

Date Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace dos
