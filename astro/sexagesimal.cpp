#include "astro/sexagesimal.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace astro {
namespace {

double Frac(double v) {
  return v - std::trunc(v);
}

}  // namespace

double DegreesFromDdMm(double ddmm) {
  return std::trunc(ddmm) + Frac(ddmm) / 0.6;
}

double DdMmFromDegrees(double degrees) {
  const double sign = degrees < 0 ? -1 : 1;
  const long minutes = std::lround(std::fabs(degrees) * 60);
  return sign * (static_cast<double>(minutes / 60) + static_cast<double>(minutes % 60) / 100);
}

double HoursFromClock(double hmmss) {
  // The digits as written, to a ten-thousandth of a second: 1.13 is 1:13:00, though
  // its binary form lies just below and its fraction alone would read 12 minutes
  // 99.99 seconds. A correction's clock time keeps its fraction of a second.
  const double magnitude = std::fabs(hmmss);
  if (!(magnitude < 1e9)) return hmmss;  // no clock time; never reached from a file
  const auto digits = static_cast<std::int64_t>(std::llround(magnitude * 1e8));
  const auto hours = static_cast<double>(digits / 100000000);
  const auto minutes = static_cast<double>(digits / 1000000 % 100);
  const double seconds = static_cast<double>(digits % 1000000) / 10000;
  const double value = hours + (minutes + seconds / 60) / 60;
  return std::signbit(hmmss) ? -value : value;
}

double ClockFromHours(double hours) {
  const double minutes = 60 * Frac(hours);
  return std::trunc(hours) + (std::trunc(minutes) + 0.6 * Frac(minutes)) / 100;
}

float SingleFromSexagesimal(double x) {
  const double magnitude = std::fabs(x);
  // Beyond single precision (a damaged file): an infinity, which no range accepts.
  if (!(magnitude <= std::numeric_limits<float>::max())) {
    return std::signbit(x) ? -std::numeric_limits<float>::infinity()
                           : std::numeric_limits<float>::infinity();
  }
  const double d = std::trunc(magnitude + 0.00001);
  const double r = (magnitude - d) * 100;
  const double m = std::trunc(r + 0.0001);
  const double s = (r - m) / 0.6;
  const double value = d + (m + s) / 60;
  return static_cast<float>(std::signbit(x) ? -value : value);
}

}  // namespace astro
