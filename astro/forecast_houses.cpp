#include "astro/forecast_houses.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/obliquity.h"

namespace forecast {
namespace {

const houses::HouseConstants& kHouses = houses::kForecastHouseConstants;

}  // namespace

double BirthObliquity(const NatalChart& natal) {
  return astro::ForecastObliquity(astro::ObliquityYears(natal.year, natal.month, natal.day));
}

houses::HouseReport ForecastHouseCusps(double midheaven, double ascendant, double latitude,
                                       double obliquity, int houseSystem, houses::CuspSet& cusps) {
  const double ramc =
      houses::EclipticToRightAscension(midheaven / kHouses.degreesPerRadian, obliquity, kHouses);
  return houses::ComputeHouses(ramc, latitude, houseSystem, obliquity, kHouses, cusps, ascendant);
}

ForecastCusps ProgressedHouses(const NatalChart& natal, double elapsed, float angleDivisor,
                               int houseSystem) {
  const double latitude = natal.residenceLatitude / kHouses.degreesPerRadian;
  const double obliquity = BirthObliquity(natal);
  ForecastCusps result;

  houses::CuspSet cusps{};
  const double midheaven = astro::Normalise360(natal.natalCusp[10] + elapsed / angleDivisor);
  const double ascendant = astro::Normalise360(natal.natalCusp[1] + elapsed / angleDivisor);
  const houses::HouseReport report =
      ForecastHouseCusps(midheaven, ascendant, latitude, obliquity, houseSystem, cusps);
  result.risingFailures += report.risingFailures;
  result.equalFallback =
      houseSystem != houses::kEqualFromAscendant && houseSystem != houses::kEqualFromMidheaven &&
      (report.kochDisordered || report.placidusDiverted || report.circumpolarMidheaven);
  for (std::size_t i = 1; i <= 12; ++i) result.cusp[i] = static_cast<float>(cusps[i]);

  // The rates: the same houses for a midheaven a degree further on. Equal houses
  // that stand for Koch or Placidus (the far north) hold no midheaven in cusp 10,
  // so the degree is added to the progressed midheaven, and the next set is equal
  // houses from its Koch ascendant too: the rates compare like with like.
  houses::CuspSet next{};
  const double nextMidheaven =
      astro::DropTurnAbove360((result.equalFallback ? midheaven : result.cusp[10]) + 1.0);
  const double nextAscendant = astro::DropTurnAbove360(result.cusp[1] + 1.0);
  const houses::HouseReport nextReport =
      ForecastHouseCusps(nextMidheaven, nextAscendant, latitude, obliquity, houseSystem, next);
  result.risingFailures += nextReport.risingFailures;
  if (result.equalFallback && !nextReport.kochDisordered && !nextReport.placidusDiverted) {
    houses::EqualCusps(houses::kEqualFromAscendant, next, next, kHouses);
  }
  for (std::size_t i = 1; i <= 6; ++i) {
    double d = next[i] - result.cusp[i];
    if (d < 0) d += 360;
    result.cuspRate[i] = result.cuspRate[i + 6] = static_cast<float>(d);
  }
  return result;
}

ForecastCusps DirectedHouses(const NatalChart& natal, double elapsed, float angleDivisor) {
  ForecastCusps result;
  for (std::size_t i = 1; i <= 6; ++i) {
    double cusp = astro::DropTurnAbove360(natal.natalCusp[i] + elapsed / angleDivisor);
    if (cusp < 0) cusp += 360;  // a period before birth
    result.cusp[i] = static_cast<float>(cusp);
    result.cusp[i + 6] = static_cast<float>(astro::DropTurnAbove360(result.cusp[i] + 180.0));
    result.cuspRate[i] = result.cuspRate[i + 6] = 1.0f;
  }
  return result;
}

}  // namespace forecast
