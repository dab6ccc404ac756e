// House cusps from the sidereal angle (RAMC) and the latitude: Koch, Placidus and
// equal houses from the ascendant or the midheaven. Pure computation shared by
// both programs; each program passes its own constants and its obliquity.
#pragma once

#include <optional>

#include "astro/houses/cusp_set.h"
#include "astro/units.h"

namespace houses {

// The numbers and rules that differ between the chart and the forecast program.
// The chart program computes with the machine's π; the forecast with the ten-digit
// π of its ephemeris (astro/units.h). That π is 1e-11 off, so angles the library
// functions return as exact right angles or a full circle land a hair away from the
// forecast's: its right-angle test and its 360° snap take a tolerance. The other
// two rules (a sum of exactly 360 kept or reduced; Koch or equal houses when no
// rising candidate passes) are each program's own, and its cusps depend on them.
struct HouseConstants {
  double pi;
  double degreesPerRadian;
  double ascendantFallback;  // ascendant at latitude 0 with the hour angle 0 or ±π
  // EclipticToRightAscension returns x unchanged at 0, π/2, π, 3π/2 and 2π:
  // exactly when 0, within this distance otherwise (below it counts as 0).
  double rightAngleTolerance;
  // A RAMC within this distance of 2π gives the midheaven 360° exactly (0: never).
  double midheavenSnap;
  // A cusp after adding 180 or 30·i is reduced by 360 only when above 360
  // (otherwise at 360 or more).
  bool reduceOnlyAbove360;
  // When no rising candidate passes, the scratch table becomes equal houses from
  // the MC (otherwise it keeps the Koch cusps of the last candidate).
  bool equalHousesOnRisingFailure;
};

// The chart program: 80-bit π, the 48-bit real nearest to 180/π.
inline constexpr HouseConstants kChartHouseConstants{
    .pi = astro::kChartUnits.pi,
    .degreesPerRadian = astro::kChartUnits.degreesPerRadian,
    .ascendantFallback = 1.5707963267941523,
    .rightAngleTolerance = 0.0,
    .midheavenSnap = 0.0,
    .reduceOnlyAbove360 = false,
    .equalHousesOnRisingFailure = true,
};

// The forecast program: the literal π = 3.1415926536 and ρ = 180/π.
inline constexpr HouseConstants kForecastHouseConstants{
    .pi = astro::kForecastUnits.pi,
    .degreesPerRadian = astro::kForecastUnits.degreesPerRadian,
    .ascendantFallback = astro::kForecastUnits.pi / 2,
    .rightAngleTolerance = 0.000005,
    .midheavenSnap = 0.000005,
    .reduceOnlyAbove360 = true,
    .equalHousesOnRisingFailure = false,
};

// House-system codes of hsystem.dta.
inline constexpr int kKoch = 1;
inline constexpr int kPlacidus = 2;
inline constexpr int kEqualFromAscendant = 3;
inline constexpr int kEqualFromMidheaven = 4;

// Placidus passes per cusp before the search stops: the trial degree with the
// smallest correction becomes the cusp (the Koch value stays when no pass gave a
// finite correction).
inline constexpr int kPlacidusPassLimit = 100;

// What a computation met on its way; the program decides what to show.
struct HouseReport {
  int risingFailures = 0;             // rising searches where no candidate passed
  int placidusUnsettled = 0;          // Placidus cusps that reached the pass limit
  bool circumpolarMidheaven = false;  // |X| > 1: equal houses from the MC
  bool placidusDiverted = false;      // Placidus beyond ±66°: equal houses from the ASC
  // Koch's cusps did not follow each other round the zodiac (far north): equal
  // houses from the Koch ascendant stand in their place.
  bool kochDisordered = false;
};

struct RisingResult {
  double siderealAngle;  // radians
  bool found;
};

// A cusp longitude after adding 180 or 30·i, brought back below the circle.
inline double ReduceCusp(double value, const HouseConstants& k) {
  if (k.reduceOnlyAbove360 ? value > 360 : value >= 360) return value - 360;
  return value;
}

// The sines and cosines of the obliquity and the latitude that the cusps take again
// and again; formed once per set of cusps (each as the formulas write it).
struct HouseAngles {
  double sinObliquity;
  double cosObliquity;
  double tanObliquity;  // sin / cos
  double tanLatitude;   // sin / cos
};
HouseAngles MakeHouseAngles(double obliquity, double latitude);

// Right ascension (radians) of the ecliptic longitude x (radians).
double EclipticToRightAscension(double x, double obliquity, const HouseConstants& k);
double EclipticToRightAscension(double x, const HouseAngles& angles, const HouseConstants& k);

// The ascendant (degrees) of KochCusps for RAMC theta, to the last bit, without the
// other cusps (equal houses from the MC when the MC is circumpolar, as there).
double KochAscendant(double theta, double latitude, const HouseAngles& angles,
                     const HouseConstants& k);

// Koch cusps with MC/IC for RAMC theta and latitude (radians) into cusps[1..12].
HouseReport KochCusps(double theta, double latitude, double obliquity, const HouseConstants& k,
                      CuspSet& cusps);

// Equal houses: mode 3 from source[1] (ASC), any other mode from source[10] (MC).
// source may be the same table as dest.
void EqualCusps(int mode, const CuspSet& source, CuspSet& dest, const HouseConstants& k);

// Placidus cusps from the ASC and MC of source (source may be dest).
HouseReport PlacidusCusps(const CuspSet& source, CuspSet& dest, double latitude, double obliquity,
                          const HouseConstants& k);

// The RAMC at which the ecliptic degree (degrees) rises at latitude (radians).
// scratch gets the Koch cusps of the RAMC returned (equal houses from the MC after
// a failed search when the constants say so).
RisingResult RisingSiderealAngle(double degree, double latitude, double obliquity,
                                 const HouseConstants& k, CuspSet& scratch);
// The same search testing only the candidates' ascendants.
RisingResult RisingSiderealAngle(double degree, double latitude, const HouseAngles& angles,
                                 const HouseConstants& k);

// Whether cusps 10, 11, 12, 1, 2, 3, 4 follow each other round the zodiac: each step
// more than 0° and less than 180°, and the six steps together half a circle.
bool CuspsInZodiacOrder(const CuspSet& cusps);

// Whether the cusps are equal houses, 30° apart (within `toleranceDegrees`): what
// Koch and Placidus give way to where they have no cusps.
bool AreEqualHouses(const CuspSet& cusps, double toleranceDegrees);

// Koch first, then the chosen system (codes other than 2..4 keep Koch). Koch cusps
// out of zodiac order (beyond the polar circles, where the house circles of the
// upper quadrant cross) give way to equal houses from the Koch ascendant; so does
// Placidus beyond ±66°. With code 3 a
// `givenAscendant` (degrees) starts the equal houses in place of the Koch one: the
// forecast progresses its ascendant apart from its midheaven.
HouseReport ComputeHouses(double theta, double latitude, int system, double obliquity,
                          const HouseConstants& k, CuspSet& cusps,
                          std::optional<double> givenAscendant = std::nullopt);

}  // namespace houses
