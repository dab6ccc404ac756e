/*
 * Computes the twelve house cusps of a period and how fast they move. ProgressedHouses shifts the
 * natal midheaven and ascendant, has ForecastHouseCusps build a set from them, and builds a second
 * set one degree further on to get the rates; DirectedHouses shifts the natal cusps themselves.
 * Failed rising searches are added up for ShowRisingFailures. ReadForecastHouseSystem belongs
 * before the calculations, which do not test for codes above 4.
 */
#include "forecast/forecast_houses.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/obliquity.h"
#include "forecast/calendar.h"
#include "forecast/file_table.h"
#include "platform/console/console.h"
#include "platform/cp866.h"
#include "platform/runtime_error.h"

namespace forecast {
namespace {

const houses::HouseConstants& kHouses = houses::kForecastHouseConstants;

// Latitude in degrees from which Placidus gives way to equal houses from the ascendant.
constexpr double kPlacidusLimit = 66;
constexpr double kDirectionYear = 365.2422;

constexpr auto kRisingError = dos::Cp866("ОШИБКА MC FROM ASC");

}  // namespace

double BirthObliquity(const NatalChart& natal) {
  // Depends on the birth date alone, so different periods of one chart get the same value.
  return astro::ForecastObliquity(astro::ObliquityYears(natal.year, natal.month, natal.day));
}

int ForecastHouseCusps(double midheaven, double ascendant, double latitude, double obliquity,
                       int houseSystem, houses::CuspSet& cusps) {
  const double ramc =
      houses::EclipticToRightAscension(midheaven / kHouses.degreesPerRadian, obliquity, kHouses);
  // Sets the cusps that codes without a branch below keep. Its own report is not counted, so the
  // returned number comes from Placidus alone.
  houses::KochCusps(ramc, latitude, obliquity, kHouses, cusps);
  int risingFailures = 0;
  if (houseSystem == houses::kEqualFromAscendant) {
    cusps[1] = ascendant;
    double tenth = ascendant - 90;
    // An ascendant of 50 gives -40, stored as 320.
    if (tenth < 0) tenth += 360;
    cusps[10] = tenth;
    houses::EqualCusps(houses::kEqualFromAscendant, cusps, cusps, kHouses);
  } else if (houseSystem == houses::kEqualFromMidheaven) {
    houses::EqualCusps(houses::kEqualFromMidheaven, cusps, cusps, kHouses);
  } else if (houseSystem == houses::kPlacidus) {
    // The limit is on the signed latitude: only the far north is diverted.
    if (latitude * kHouses.degreesPerRadian < kPlacidusLimit) {
      risingFailures =
          houses::PlacidusCusps(cusps, cusps, latitude, obliquity, kHouses).risingFailures;
    } else {
      houses::EqualCusps(houses::kEqualFromAscendant, cusps, cusps, kHouses);
    }
  }
  return risingFailures;
}

ForecastCusps ProgressedHouses(const NatalChart& natal, double elapsed, float angleDivisor,
                               int houseSystem) {
  const double latitude = natal.residenceLatitude / kHouses.degreesPerRadian;
  const double obliquity = BirthObliquity(natal);
  ForecastCusps result;

  houses::CuspSet cusps{};
  const double midheaven = astro::Normalise360(natal.natalCusp[10] + elapsed / angleDivisor);
  const double ascendant = astro::Normalise360(natal.natalCusp[1] + elapsed / angleDivisor);
  result.risingFailures +=
      ForecastHouseCusps(midheaven, ascendant, latitude, obliquity, houseSystem, cusps);
  // Rounded to single precision first: the second set and the differences both start from these
  // stored values.
  for (std::size_t i = 1; i <= 12; ++i) result.Cusp[i] = static_cast<float>(cusps[i]);

  houses::CuspSet next{};
  const double nextMidheaven = astro::DropTurnAbove360(result.Cusp[10] + 1.0);
  const double nextAscendant = astro::DropTurnAbove360(result.Cusp[1] + 1.0);
  result.risingFailures +=
      ForecastHouseCusps(nextMidheaven, nextAscendant, latitude, obliquity, houseSystem, next);
  for (std::size_t i = 1; i <= 6; ++i) {
    // Across 0 degrees the plain difference is negative: 0.4 - 359.5 = -359.1, corrected to 0.9.
    // The opposite cusp shares the rate.
    double d = next[i] - result.Cusp[i];
    if (d < 0) d += 360;
    result.CuspRate[i] = result.CuspRate[i + 6] = static_cast<float>(d);
  }
  return result;
}

ForecastCusps DirectedHouses(const NatalChart& natal, double elapsed) {
  ForecastCusps result;
  for (std::size_t i = 1; i <= 6; ++i) {
    double cusp = astro::DropTurnAbove360(natal.natalCusp[i] + elapsed / kDirectionYear);
    // 730.4844 days before birth make -2 degrees: a natal cusp at 1 falls to -1 and becomes 359.
    if (cusp < 0) cusp += 360;  // a period before birth
    result.Cusp[i] = static_cast<float>(cusp);
    result.Cusp[i + 6] = static_cast<float>(astro::DropTurnAbove360(result.Cusp[i] + 180.0));
    result.CuspRate[i] = result.CuspRate[i + 6] = 1.0f;
  }
  return result;
}

int ReadForecastHouseSystem() {
  const int code = ReadHouseSystem();
  if (code > kLastHouseSystem) {
    con::Write("NHS>4");
    con::EndLine();
    // Halt ends the program, so the open files are closed first.
    CloseAllFiles();
    dos::Halt(0);
  }
  return code;
}

void ShowRisingFailures(int count) {
  for (int i = 0; i < count; ++i) {
    con::Write(kRisingError.view());
    con::EndLine();
  }
}

}  // namespace forecast
