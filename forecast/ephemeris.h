// The forecast program's ephemeris: geocentric ecliptic longitudes of the Sun, the
// Moon and the planets Mercury to Pluto, the Moon's mean node and the Greenwich
// sidereal time, for 0h UT of a date. Mean equinox of date; no nutation, aberration
// or light time. Classical analytic theory (mean elements in Julian centuries from
// 1900 January 0.5, Kepler's equation, a short lunar series, the mutual perturbations
// of the outer planets); Pluto from a fixed orbit with a correction by decade.
#pragma once

#include <array>

#include "forecast/calendar.h"
#include "forecast/perturbation_series.h"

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
  std::array<double, 11> Longitude{};
  double MoonNode = 0;        // degrees, [0, 360)
  double SiderealTime0h = 0;  // hours; negative before 1900
  PlutoDigits PlutoDecade;    // the digits that selected Pluto's decade correction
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

// The perturbation arguments of the instant T (Julian centuries since 1900).
SeriesSymbols PerturbationSymbols(double t);

}  // namespace forecast
