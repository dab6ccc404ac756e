#include "astro/sexagesimal.h"

#include <cmath>

namespace astro {
namespace {

double Frac(double v) {
  return v - std::trunc(v);
}

}  // namespace

double DegreesFromDdMm(double ddmm) {
  return std::trunc(ddmm) + Frac(ddmm) / 0.6;
}

double HoursFromClock(double hmmss) {
  const double minutesAndSeconds = 100 * Frac(hmmss);
  const double minutes = std::trunc(minutesAndSeconds);
  const double seconds = 100 * Frac(minutesAndSeconds);
  return std::trunc(hmmss) + (minutes + seconds / 60) / 60;
}

double ClockFromHours(double hours) {
  const double minutes = 60 * Frac(hours);
  return std::trunc(hours) + (std::trunc(minutes) + 0.6 * Frac(minutes)) / 100;
}

float SingleFromSexagesimal(float x) {
  const float d = std::trunc(x + 0.00001f);
  const float r = (x - d) * 100.0f;
  const float m = std::trunc(r + 0.0001f);
  const float s = (r - m) / 0.6f;
  return d + (m + s) / 60.0f;
}

double SignedFromSexagesimal(double value) {
  const double sign = value < 0 ? -1 : 1;
  const double a = std::fabs(value) + 1e-9;
  const double d = std::trunc(a);
  const double m = std::trunc((a - d) * 100);
  const double s = ((a - d) * 100 - m) * 100;
  return sign * (d + m / 60 + s / 3600);
}

}  // namespace astro
