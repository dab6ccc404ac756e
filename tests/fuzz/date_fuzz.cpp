// The date conversion of the date prompt and the chart files: any text converts
// to a date without undefined behaviour, and a date the prompt accepts is a real
// calendar date that the calendar, the report names and the period steps handle.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "astro/calendar.h"
#include "forecast/request.h"
#include "formats/date_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  forecast::ConvertDateText(text);
  const auto date = forecast::DateFromAnswer(text);
  if (!date) return 0;
  if (date->month < 1 || date->month > 12 || date->day < 1 ||
      date->day > forecast::DaysInMonth(date->month, date->year)) {
    fuzz::Finding("the prompt accepted a date no calendar has");
  }
  const int dayOfYear = forecast::DayOfYear(date->year, date->month, date->day);
  const forecast::MonthDay back = forecast::MonthAndDay(date->year, dayOfYear);
  if (back.month != date->month || back.day != date->day) {
    fuzz::Finding("day of the year does not give the date back");
  }
  forecast::JulianDay(date->year, date->month, date->day);
  for (int mode = 1; mode <= 4; ++mode) {
    forecast::ForecastRequest request;
    request.mode = mode;
    forecast::ReportFileName(request, *date);
    forecast::DisplayDate(forecast::NextPeriodDate(mode, *date));
  }
  return 0;
}
