#include "astro/progressions.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/bodies.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/forecast_houses.h"
#include "astro/minor_bodies.h"
#include "astro/swiss_ephemeris.h"

namespace forecast {
namespace {

// The Moon of the real directions: 1°02'09.9" (2.16454') a year faster.
constexpr double kRealMoonRate = 1 + 2.16454 / 60;

using Slots = std::array<double, 16>;

// The south node opposite the node.
void SetSouthNode(ProgressedChart& chart) {
  chart.bodyLongitude[astro::kSlotSouthNode] =
      astro::DropTurnAbove360(chart.bodyLongitude[astro::kSlotNode] + 180);
}

// Slots 0..11 of the sky at 0h UT of a date: Pluto .. Mercury, Moon, Sun, the
// sidereal time in degrees, the node.
Slots Sky(int year, int month, int day) {
  const PositionSet p = ComputePositions(year, month, day);
  Slots s{};
  for (std::size_t k = 0; k <= 7; ++k) s[k] = p.longitude[8 - k];
  s[astro::kSlotMoon] = p.longitude[kMoon];
  s[astro::kSlotSun] = p.longitude[kSun];
  s[astro::kSlotSiderealTime] = 15 * p.siderealTime0h;
  s[astro::kSlotNode] = p.moonNode;
  return s;
}

// Progressed bodies: the sky of the progressed day and of the next, interpolated to
// the progressed moment (E / Db days after the birth moment).
void ProgressBodies(const NatalChart& natal, double elapsed, float bodyDivisor,
                    ProgressedChart& chart) {
  const BirthMoment birth =
      BirthDayNumber(natal.year, natal.month, natal.day, natal.localTime, natal.timeZone);
  const double progressed = elapsed / bodyDivisor + birth.dayNumber;
  const double whole = std::trunc(progressed);
  const double fraction = progressed - whole;
  const CalendarDate date = DateOfDayNumber(birth.utDate.year, TruncToInt(whole));

  Slots s0 = Sky(date.year, date.month, date.day);
  Slots s1 = Sky(date.year, date.month, date.day + 1);
  using astro::kSlotLilith, astro::kSlotSelena, astro::kSlotProserpina;
  s0[kSlotLilith] = astro::DropTurnAbove360(natal.bodyLongitude[kSlotLilith] +
                                            elapsed * astro::kLilithRate / 365);
  s0[kSlotSelena] = astro::DropTurnAbove360(natal.bodyLongitude[kSlotSelena] +
                                            elapsed * astro::kSelenaRate / 365);
  s0[kSlotProserpina] = astro::ProserpinaLongitude(date.year, date.month);
  s1[kSlotLilith] = astro::DropTurnAbove360(s0[kSlotLilith] + astro::kLilithRate);
  s1[kSlotSelena] = astro::DropTurnAbove360(s0[kSlotSelena] + astro::kSelenaRate);
  s1[kSlotProserpina] = s0[kSlotProserpina];

  for (std::size_t k = 0; k < 16; ++k) {
    chart.bodyMotion[k] = static_cast<float>(DailyMotion(s0[k], s1[k]));
    double longitude = s0[k] + fraction * chart.bodyMotion[k];
    if (longitude > 360) longitude -= 360;
    if (longitude < 0) longitude += 360;
    chart.bodyLongitude[k] = longitude;
  }
  chart.bodyLongitude[astro::kSlotSiderealTime] /= 15;  // in hours, its motion per day
  chart.bodyMotion[astro::kSlotSiderealTime] /= 15;
  SetSouthNode(chart);
}

// The same bodies from Swiss Ephemeris at the progressed moment (E / Db days after
// the birth moment), with the library's daily motions; the sidereal time stays
// the theory's. False when the library cannot compute them.
bool ProgressBodiesFromLibrary(const NatalChart& natal, double elapsed, float bodyDivisor,
                               ProgressedChart& chart) {
  astro::BodyPositions bodies;
  if (!astro::SwissBodies(natal.birthJulianDay + elapsed / bodyDivisor, bodies).ok) return false;
  for (int k = 0; k < astro::kBodyCount; ++k) {
    const auto slot = static_cast<std::size_t>(astro::ForecastSlotOfChartBody(k));
    chart.bodyLongitude[slot] = bodies[static_cast<std::size_t>(k)].longitude;
    chart.bodyMotion[slot] = static_cast<float>(bodies[static_cast<std::size_t>(k)].dailyMotion);
  }
  SetSouthNode(chart);
  chart.bodyMotion[astro::kSlotSouthNode] = chart.bodyMotion[astro::kSlotNode];
  return true;
}

// Directed bodies: every body by the same arc, about a degree a year (one degree
// per `bodyDivisor` days, the single-precision value of the mode table).
void DirectBodies(const NatalChart& natal, double elapsed, int mode, float bodyDivisor,
                  ProgressedChart& chart) {
  for (std::size_t k = 0; k < 16; ++k) {
    const double rate = mode == kRealDirectionsMode && k == astro::kSlotMoon ? kRealMoonRate : 1.0;
    double longitude =
        astro::DropTurnAbove360(natal.bodyLongitude[k] + elapsed * rate / bodyDivisor);
    if (longitude < 0) longitude += 360;  // a period before birth
    chart.bodyLongitude[k] = longitude;
    chart.bodyMotion[k] = static_cast<float>(rate);
  }
}

void TakeCusps(const ForecastCusps& cusps, ProgressedResult& result) {
  result.chart.cusp = cusps.cusp;
  result.chart.cuspRate = cusps.cuspRate;
  result.chart.equalHousesFallback = cusps.equalFallback;
  result.risingFailures += cusps.risingFailures;
}

}  // namespace

double DailyMotion(double first, double next) {
  double m = next - first;
  if (m > 20) m -= 360;
  if (m < -20) m += 360;
  return m;
}

ProgressedResult ComputeForecastChart(const NatalChart& natal, const CalendarDate& periodDate,
                                      int mode, int houseSystem, EphemerisSource source) {
  const ProgressionRate& m = kProgressionRates[static_cast<std::size_t>(mode)];
  const double elapsed =
      JulianDay(periodDate.year, periodDate.month, periodDate.day) - natal.birthJulianDay;
  ProgressedResult result;
  if (mode == kDirectDirectionsMode) {
    DirectBodies(natal, elapsed, mode, m.bodyDivisor, result.chart);
    TakeCusps(DirectedHouses(natal, elapsed, m.angleDivisor), result);
  } else if (mode == kRealDirectionsMode) {
    TakeCusps(ProgressedHouses(natal, elapsed, m.angleDivisor, houseSystem), result);
    DirectBodies(natal, elapsed, mode, m.bodyDivisor, result.chart);
  } else {
    ProgressBodies(natal, elapsed, m.bodyDivisor, result.chart);
    if (source == EphemerisSource::kSwiss) {
      result.swissFailed = !ProgressBodiesFromLibrary(natal, elapsed, m.bodyDivisor, result.chart);
    }
    TakeCusps(ProgressedHouses(natal, elapsed, m.angleDivisor, houseSystem), result);
  }
  return result;
}

}  // namespace forecast
