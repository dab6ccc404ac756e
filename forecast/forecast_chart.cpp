/*
 * Carries a natal chart forward to a period date and gives a longitude and a rate for bodies and
 * house cusps, starting from the days since birth. Modes 1 and 2 take the sky of a later ephemeris
 * day and recompute the houses from a shifted midheaven; mode 3 shifts bodies and cusps by a
 * uniform arc; mode 4 joins recomputed houses with shifted bodies. ComputeForecastChart puts the
 * house-system file and the screen messages around this calculation.
 */
#include "forecast/forecast_chart.h"

#include <cmath>
#include <cstdlib>

#include "forecast/ephemeris.h"
#include "forecast/file_table.h"
#include "forecast/request.h"
#include "houses/houses.h"
#include "platform/console/console.h"
#include "platform/cp866.h"

namespace forecast {
namespace {

using houses::CuspSet;
const houses::HouseConstants& kHouses = houses::kForecastHouseConstants;

constexpr int kMoonSlot = 8;
constexpr double kLilithPerYear = 0.11137;
constexpr double kSelenaPerYear = 0.141;

// At most one turn is taken off, so the input must not exceed 720; exactly 360 and negative values
// come back unchanged.
double Below360(double x) {
  return x > 360 ? x - 360 : x;
}

// Adds 360 while negative, then brings the value into [0, 360).
double Normalised(double x) {
  while (x < 0) x += 360;
  // Dropping the whole turns leaves the rest: 725 / 360 is 2.0139, and the fraction 0.0139 times
  // 360 is 5.
  return 360 * (x / 360 - std::trunc(x / 360));
}

// Slots 0..11 of the sky at 0h UT of a date: Pluto .. Mercury, Moon, Sun, the
// sidereal time in degrees, the node.
std::array<double, 16> Sky(int year, int month, int day) {
  const PositionSet p = ComputePositions(year, month, day);
  std::array<double, 16> s{};
  // The slots run opposite to the position index: slot 0 takes entry 8, slot 7 takes entry 1.
  for (int k = 0; k <= 7; ++k)
    s[static_cast<std::size_t>(k)] = p.Longitude[static_cast<std::size_t>(8 - k)];
  s[8] = p.Longitude[10];
  s[9] = p.Longitude[9];
  // Held in degrees so that it is interpolated and wrapped like a longitude; ProgressBodies turns
  // it back into hours.
  s[10] = 15 * p.SiderealTime0h;
  s[11] = p.MoonNode;
  return s;
}

// Progressed bodies: the sky of the progressed day and the next, interpolated.
void ProgressBodies(const NatalChart& natal, double elapsed, float bodyDivisor,
                    ProgressedChart& chart) {
  const BirthMoment birth =
      BirthDayNumber(natal.year, natal.month, natal.day, natal.localTime, natal.timeZone);
  // bodyDivisor days of life count as one ephemeris day: with 365.25, 3652.5 days add 10 to the
  // birth day number. The whole part picks the date, the fraction the point between it and the
  // next day.
  const double progressed = elapsed / bodyDivisor + birth.dayNumber;
  const double whole = std::trunc(progressed);
  const double fraction = progressed - whole;
  const YearDay carried = CarryDayNumber(birth.utDate.year, static_cast<int>(whole));
  const MonthDay md = MonthAndDay(carried.year, carried.dayNumber);

  std::array<double, 16> s0 = Sky(carried.year, md.month, md.day);
  std::array<double, 16> s1 = Sky(carried.year, md.month, md.day + 1);
  s0[13] = Below360(natal.bodyLongitude[13] + elapsed * kLilithPerYear / 365);
  s0[14] = Below360(natal.bodyLongitude[14] + elapsed * kSelenaPerYear / 365);
  const double x = 170.7 + 0.5105 * (carried.year - 1900) + 0.043 * md.month;
  s0[15] = 360 * (x / 360 - std::trunc(x / 360));
  // One step further on, so the loop gets the step back as motion, even across the wrap: 359.95
  // becomes 0.06137, the difference -359.88863 is below -20, and adding 360 gives 0.11137.
  s1[13] = Below360(s0[13] + kLilithPerYear);
  s1[14] = Below360(s0[14] + kSelenaPerYear);
  s1[15] = s0[15];

  for (std::size_t k = 0; k < 16; ++k) {
    double m = s1[k] - s0[k];
    if (m > 20) m -= 360;
    if (m < -20) m += 360;
    chart.bodyMotion[k] = static_cast<float>(m);
    double longitude = s0[k] + fraction * chart.bodyMotion[k];
    if (longitude > 360) longitude -= 360;
    if (longitude < 0) longitude += 360;
    chart.bodyLongitude[k] = longitude;
  }
  // Done after the loop, since its limit of 20 applies to degrees.
  chart.bodyLongitude[10] /= 15;
  chart.bodyMotion[10] /= 15;
  // Taken from the interpolated slot 11, so it must follow the loop.
  chart.bodyLongitude[12] = Below360(chart.bodyLongitude[11] + 180);
}

// Directed bodies: every body by the same arc, the Moon of the real directions faster.
void DirectBodies(const NatalChart& natal, double elapsed, int mode, ProgressedChart& chart) {
  for (std::size_t k = 0; k < 16; ++k) {
    // In mode 4 the Moon covers about 1.036 degrees while the other slots cover 1: after 3652.422
    // days they have moved 10 degrees, the Moon 10.36.
    const double rate = mode == 4 && k == kMoonSlot ? 1 + 2.16454 / 60 : 1.0;
    chart.bodyLongitude[k] = Below360(natal.bodyLongitude[k] + elapsed * rate / 365.2422);
    chart.bodyMotion[k] = static_cast<float>(rate);
  }
}

// Cusps for a midheaven (with equal houses from the ascendant: for an ascendant).
int HouseCusps(double midheaven, double ascendant, double latitude, double obliquity,
               int houseSystem, CuspSet& cusps) {
  const double ramc =
      houses::EclipticToRightAscension(midheaven / kHouses.degreesPerRadian, obliquity, kHouses);
  // Koch runs for every system: its cusps stand when no branch below applies, and otherwise fill
  // the set the branch works on. Its failures count in the result too.
  houses::HouseReport report = houses::KochCusps(ramc, latitude, obliquity, kHouses, cusps);
  if (houseSystem == houses::kEqualFromAscendant) {
    cusps[1] = ascendant;
    double tenth = cusps[1] - 90;
    if (tenth < 0) tenth += 360;
    cusps[10] = tenth;
    houses::EqualCusps(houses::kEqualFromAscendant, cusps, cusps, kHouses);
  } else if (houseSystem == houses::kEqualFromMidheaven) {
    houses::EqualCusps(houses::kEqualFromMidheaven, cusps, cusps, kHouses);
  } else if (houseSystem == houses::kPlacidus) {
    if (latitude * kHouses.degreesPerRadian < 66) {
      report.risingFailures +=
          houses::PlacidusCusps(cusps, cusps, latitude, obliquity, kHouses).risingFailures;
    } else {
      houses::EqualCusps(houses::kEqualFromAscendant, cusps, cusps, kHouses);
    }
  }
  return report.risingFailures;
}

// Progressed houses for the place of residence, and their rates per degree of
// midheaven (of ascendant with equal houses from the ascendant).
int ProgressHouses(const NatalChart& natal, double elapsed, float angleDivisor, int houseSystem,
                   ProgressedChart& chart) {
  const double latitude = natal.residenceLatitude / kHouses.degreesPerRadian;
  const double obliquity = Obliquity(ObliquityYears(natal.year, natal.month, natal.day));

  CuspSet cusps{};
  const double midheaven = Normalised(natal.natalCusp[10] + elapsed / angleDivisor);
  const double ascendant = Normalised(natal.natalCusp[1] + elapsed / angleDivisor);
  int failures = HouseCusps(midheaven, ascendant, latitude, obliquity, houseSystem, cusps);
  for (std::size_t i = 1; i <= 12; ++i) chart.cusp[i] = static_cast<float>(cusps[i]);

  CuspSet next{};
  // Starts from the stored single-precision cusps, one degree on; the difference between the two
  // sets is then the rate per degree.
  const double nextMidheaven = Below360(chart.cusp[10] + 1.0);
  const double nextAscendant = Below360(chart.cusp[1] + 1.0);
  failures += HouseCusps(nextMidheaven, nextAscendant, latitude, obliquity, houseSystem, next);
  for (std::size_t i = 1; i <= 6; ++i) {
    double d = next[i] - chart.cusp[i];
    // A cusp going from 359.5 to 0.4 gives -359.1, which becomes 0.9.
    if (d < 0) d += 360;
    chart.cuspRate[i] = chart.cuspRate[i + 6] = static_cast<float>(d);
  }
  return failures;
}

// Directed houses: every cusp by the arc of the directions, rate 1.
void DirectHouses(const NatalChart& natal, double elapsed, ProgressedChart& chart) {
  for (std::size_t i = 1; i <= 6; ++i) {
    chart.cusp[i] = static_cast<float>(Below360(natal.natalCusp[i] + elapsed / 365.2422));
    // Cusps 7 to 12 come from the moved opposite cusp, not from the natal chart: 200 gives 380,
    // then 20.
    chart.cusp[i + 6] = static_cast<float>(Below360(chart.cusp[i] + 180.0));
    chart.cuspRate[i] = chart.cuspRate[i + 6] = 1.0f;
  }
}

constexpr auto kRisingError = dos::Cp866("ОШИБКА MC FROM ASC");

}  // namespace

ProgressedResult ComputeProgressedChart(const NatalChart& natal, const CalendarDate& periodDate,
                                        int mode, int houseSystem) {
  const ForecastMode& m = ForecastModes[static_cast<std::size_t>(mode)];
  const double elapsed =
      JulianDay(periodDate.year, periodDate.month, periodDate.day) - natal.birthJulianDay;
  ProgressedResult result;
  if (mode == 1 || mode == 2) {
    ProgressBodies(natal, elapsed, m.bodyDivisor, result.chart);
    result.risingFailures =
        ProgressHouses(natal, elapsed, m.angleDivisor, houseSystem, result.chart);
  } else if (mode == 3) {
    DirectBodies(natal, elapsed, mode, result.chart);
    DirectHouses(natal, elapsed, result.chart);
  } else {
    result.risingFailures =
        ProgressHouses(natal, elapsed, m.angleDivisor, houseSystem, result.chart);
    DirectBodies(natal, elapsed, mode, result.chart);
  }
  return result;
}

ProgressedChart ComputeForecastChart(const NatalChart& natal, const CalendarDate& periodDate,
                                     int mode) {
  // Directed houses need no house system, so mode 3 leaves HSYSTEM.DTA unread.
  const int houseSystem = mode == 3 ? 0 : ReadHouseSystem();
  if (houseSystem > 4) {
    con::Write("NHS>4");
    con::EndLine();
    CloseAllFiles();
    std::exit(0);
  }
  const ProgressedResult result = ComputeProgressedChart(natal, periodDate, mode, houseSystem);
  for (int i = 0; i < result.risingFailures; ++i) {
    con::Write(kRisingError);
    con::EndLine();
  }
  return result.chart;
}

}  // namespace forecast
