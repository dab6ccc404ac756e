// The forecast program's house cusps: the shared house module with the forecast
// constants, for the progressed midheaven of a report period at the place of
// residence, and the cusps moved uniformly by the direct directions. The
// calculations are pure; the two functions at the end are the program layer that
// reads HSYSTEM.DTA and shows the house messages.
#pragma once

#include <array>

#include "forecast/input_files.h"
#include "houses/houses.h"

namespace forecast {

// The highest house-system code the forecast program knows (4: equal from the MC).
constexpr int kLastHouseSystem = 4;

struct ForecastCusps {
  std::array<float, 13> Cusp{};      // 1..12, degrees
  std::array<float, 13> CuspRate{};  // 1..12, degrees per degree of MC (of ASC, code 3)
  int risingFailures = 0;            // rising searches where no candidate passed
};

// The obliquity of the forecast's house computations (radians), from the birth date.
double BirthObliquity(const NatalChart& natal);

// One set of cusps for a midheaven (with code 3: for an ascendant), both in degrees,
// at latitude (radians) with the obliquity (radians). Codes 0 and below count as Koch;
// the caller has already refused codes above 4. Returns the failed rising searches.
int ForecastHouseCusps(double midheaven, double ascendant, double latitude, double obliquity,
                       int houseSystem, houses::CuspSet& cusps);

// Progressed houses for the residence: the midheaven (and the ascendant for code 3)
// moved by one degree per `angleDivisor` days of the `elapsed` days of life, and the
// rates from a midheaven (ascendant) one degree further on.
ForecastCusps ProgressedHouses(const NatalChart& natal, double elapsed, float angleDivisor,
                               int houseSystem);

// Directed houses (direct directions): every natal cusp by elapsed / angleDivisor
// (the mode table's single-precision 365.2422), rate 1.
ForecastCusps DirectedHouses(const NatalChart& natal, double elapsed, float angleDivisor);

// Program layer. The house-system code of HSYSTEM.DTA; a code above 4 writes "NHS>4"
// with a line end, closes all files and ends the program.
int ReadForecastHouseSystem();

// Writes "ОШИБКА MC FROM ASC" with a line end once for every failed rising search.
void ShowRisingFailures(int count);

}  // namespace forecast
