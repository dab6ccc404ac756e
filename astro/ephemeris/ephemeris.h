// The forecast program's ephemeris: geocentric ecliptic longitudes of the Sun, the
// Moon and the planets Mercury to Pluto, the Moon's mean node and the Greenwich
// sidereal time, for 0h UT of a date. Mean equinox of date; no nutation, aberration
// or light time. An analytic theory (mean elements in Julian centuries from
// 1900 January 0.5, Kepler's equation, a short lunar series, the mutual perturbations
// of the outer planets); Pluto from a fixed orbit with a correction by decade.
//
// Accuracy, measured against Swiss Ephemeris (Moshier mode, geometric, mean equinox
// of date, the same Julian day taken as TT) from 1900 to 2050 every 97 days; the
// bounds are the ones tests/astro/reference_test.cpp holds the theory to:
//
//   body       largest difference   bound      body       largest difference   bound
//   Sun        0.0083°              0.010°     Saturn     0.0314°              0.035°
//   Moon       0.0854°              0.090°     Uranus     0.0118°              0.013°
//   Mercury    0.0157°              0.018°     Neptune    0.0103°              0.012°
//   Venus      0.0249°              0.028°     Pluto      0.3839° (in 2050)    0.40°
//   Mars       0.0497°              0.055°     mean node  0.0020°              0.0025°
//   Jupiter    0.0143°              0.016°     sidereal time  0.112 s          0.15 s
//
// Pluto's fixed orbit drifts after 2000, where its decade correction stays constant.
// Before 1900 and after 2050 the theory is not checked.
#pragma once

#include <array>

#include "astro/calendar.h"
#include "astro/ephemeris/perturbation_series.h"

namespace forecast {

// Index into PositionSet::longitude.
enum PlanetNumber : int {
  kMercury = 1,
  kVenus = 2,
  kMars = 3,
  kJupiter = 4,
  kSaturn = 5,
  kUranus = 6,
  kNeptune = 7,
  kPluto = 8,
  kSun = 9,
  kMoon = 10,
};

struct PositionSet {
  // Degrees, index 1..10 by PlanetNumber (index 0 unused). In [0, 360) up to small
  // excursions: the Sun is not reduced, and a planet's final correction may leave
  // it slightly below 0 or above 360; the caller normalises.
  std::array<double, 11> longitude{};
  double moonNode = 0;        // degrees, [0, 360)
  double siderealTime0h = 0;  // hours; negative before 1900
  PlutoDigits plutoDecade;    // the digits that selected Pluto's decade correction
};

// Longitudes at 0h UT of (year, month, day); day may run one past the month's end.
PositionSet ComputePositions(int year, int month, int day);

// Everything ComputePositions takes from the date, for tests and tools.
PositionSet ComputePositionsAt(double julianDay, int year);

// The same positions evaluated term by term, one C library call per sine: the
// reference the fast evaluation is checked against (within 1e-9°).
PositionSet ComputePositionsReference(double julianDay, int year);

// How ComputePositions evaluates the planets: the best the processor has, or one
// chosen (for the tests and benchmarks). SetEphemerisPath refuses a path the
// processor lacks.
enum class EphemerisPath { kBest, kScalar, kAvx2, kAvx512 };
bool EphemerisPathAvailable(EphemerisPath path);
bool SetEphemerisPath(EphemerisPath path);

// The Sun at T (Julian centuries since 1900), degrees and AU.
struct SolarPosition {
  double meanLongitude = 0;  // L
  double meanAnomaly = 0;    // M
  double longitude = 0;      // L + Eq, not reduced
  double trueAnomaly = 0;    // v = M + Eq
  double radius = 0;         // R
};
SolarPosition ComputeSun(double t);

// Pluto's mean longitude and mean anomaly (degrees) on its fixed orbit.
struct PlutoOrbit {
  double L = 0;
  double M = 0;
};
PlutoOrbit PlutoMeanOrbit(double julianDay);

// Pluto's decade correction in degrees (0 before 1900, where the table does not reach).
double PlutoDecadeCorrection(int year);

// The arguments of the perturbations at T, radians: the mean anomalies of the Sun
// (M), Mercury, Venus, Mars and Jupiter (M1, M2, M4, M5) and the outer planets'
// arguments P, Q, S, G.
struct PerturbationArguments {
  double M = 0, M1 = 0, M2 = 0, M4 = 0, M5 = 0;
  double P = 0, Q = 0, S = 0, G = 0;
};
PerturbationArguments PerturbationArgumentsAt(double t);

// The perturbation arguments of the instant T (Julian centuries since 1900).
SeriesSymbols PerturbationSymbols(double t);

}  // namespace forecast
