#include "astro/obliquity.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "astro/units.h"

namespace astro {

double ChartObliquity(int year, int month, int day) {
  // A month or day that forms no date counts as the first.
  if (month < 1 || month > 12) month = 1;
  if (day < 1 || day > 31) day = 1;
  year = std::clamp(year, -32767, 32767);
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Days from 1 January 2000; J2000.0 is noon of that day, half a day after its 0h.
  const auto days = std::chrono::sys_days(date).time_since_epoch().count() - 10957;
  const double t = (static_cast<double>(days) - 0.5) / 36525;
  const double mean = 84381.406 - t * (46.836769 + t * (0.0001831 - t * 0.0020034));
  const double rho = kChartUnits.degreesPerRadian;
  const double node = (125.04452 - 1934.136261 * t) / rho;
  const double sun = (280.4665 + 36000.7698 * t) / rho;
  const double nutation = 9.20 * std::cos(node) + 0.57 * std::cos(2 * sun);
  return (mean + nutation) / 3600 / rho;
}

double ObliquityYears(int year, int month, int day) {
  return year + (day * 100 + month) / 10000.0 - 1900;
}

double ForecastObliquity(double x) {
  return (23 + (27 + 6.0 / 60) / 60 - 0.24 * x / 3600) / kForecastUnits.degreesPerRadian;
}

}  // namespace astro
