// The forecast program's house cusps: the shared house module with the forecast
// constants, for the progressed midheaven of a report period at the place of
// residence, and the cusps moved uniformly by the direct directions. Pure
// calculation; what the program shows for them is given back as data.
#pragma once

#include <array>

#include "astro/houses/houses.h"
#include "astro/natal_chart.h"

namespace forecast {

// The highest house-system code the forecast program knows (4: equal from the MC).
constexpr int kLastHouseSystem = 4;

struct ForecastCusps {
  std::array<float, 13> cusp{};      // 1..12, degrees
  std::array<float, 13> cuspRate{};  // 1..12, degrees per degree of MC (of ASC, code 3)
  int risingFailures = 0;            // rising searches where no candidate passed
  bool equalFallback = false;        // Koch or Placidus had no cusps: equal houses stand
};

// The obliquity of the forecast's house computations (radians), from the birth date.
double BirthObliquity(const NatalChart& natal);

// One set of cusps for a midheaven (with code 3: for an ascendant), both in degrees,
// at latitude (radians) with the obliquity (radians): the shared dispatch of
// houses::ComputeHouses. Codes 0 and below count as Koch; the caller has already
// refused codes above 4.
houses::HouseReport ForecastHouseCusps(double midheaven, double ascendant, double latitude,
                                       double obliquity, int houseSystem, houses::CuspSet& cusps);

// Progressed houses for the residence: the midheaven (and the ascendant for code 3)
// moved by one degree per `angleDivisor` days of the `elapsed` days of life, and the
// rates from a midheaven (ascendant) one degree further on.
ForecastCusps ProgressedHouses(const NatalChart& natal, double elapsed, float angleDivisor,
                               int houseSystem);

// Directed houses (direct directions): every natal cusp by elapsed / angleDivisor
// (the mode table's single-precision 365.2422), rate 1.
ForecastCusps DirectedHouses(const NatalChart& natal, double elapsed, float angleDivisor);

}  // namespace forecast
