#include "astro/chart_moment.h"

#include <cmath>

#include "astro/sexagesimal.h"
#include "astro/units.h"

namespace chart {

namespace {

constexpr double kPi = astro::kChartUnits.pi;
constexpr double kDegreesPerRadian = astro::kDegreesPerRadian;

}  // namespace

double WrapDay(double hours) {
  if (hours < 0) return hours + 24;
  if (hours > 24) return hours - 24;
  return hours;
}

double UniversalTime(double clockHours, double zoneHours) {
  return WrapDay(clockHours - zoneHours);
}

double LocalSiderealAngle(double baseHours, double universalHours, double longitudeDegrees) {
  // Solar hours are taken as sidereal: no rate factor on the universal time.
  double theta = baseHours * 15 / kDegreesPerRadian + universalHours * kPi / 12 +
                 longitudeDegrees / kDegreesPerRadian;
  if (theta > 2 * kPi) theta -= 2 * kPi;
  if (theta > 2 * kPi) theta -= 2 * kPi;
  // A western longitude can take the sum below 0; the houses need the angle in
  // 0..2π (below 0 the midheaven would land in the wrong half of the circle), and
  // a base far outside a day is brought in as well.
  if (theta < 0) theta += 2 * kPi;
  if (theta < 0 || theta > 2 * kPi) {
    theta = std::fmod(theta, 2 * kPi);
    if (theta < 0) theta += 2 * kPi;
  }
  return theta;
}

double MidheavenSiderealAngle(double midheavenDegrees, double obliquityRadians) {
  // Typed degrees and minutes can reach past 360 (999° less 360, or 99 minutes
  // on 359°); the half of the circle is chosen from the degree within the circle.
  double midheaven = midheavenDegrees;
  if (midheaven >= 360 || midheaven < 0) midheaven -= 360 * std::floor(midheaven / 360);
  const double l = midheaven / kDegreesPerRadian;
  double psi = std::atan(std::sin(l) / std::cos(l) * std::cos(obliquityRadians));
  if (psi < 0) psi += kPi;
  if (midheaven >= 180) psi += kPi;
  return psi;
}

GivenMidheavenMoment GivenMidheaven(double midheavenDegrees, double thetaRadians,
                                    double universalHours, double zoneHours,
                                    double obliquityRadians) {
  GivenMidheavenMoment m{};
  m.siderealAngle = MidheavenSiderealAngle(midheavenDegrees, obliquityRadians);
  // 12/π hours per radian, then sidereal hours to solar hours; the angle
  // difference is left unreduced (−24..24 hours).
  const double shift = (m.siderealAngle - thetaRadians) * 3.819718634205488 * 0.9972695664235307;
  const double clock = WrapDay(universalHours + zoneHours);
  double t = clock + shift;
  if (t < 0) t += kSiderealDayHours;
  if (t > 24) t -= kSiderealDayHours;
  m.clockHours = t;
  m.hoursMoved = t - clock;
  m.chartTime = astro::ClockFromHours(m.clockHours);
  return m;
}

}  // namespace chart
