// Positions and motions of the chart's fourteen bodies from Swiss Ephemeris:
// geocentric, tropical, apparent positions of the date (the library's defaults)
// for a moment of universal time, and the moments at which the Sun or the Moon
// reaches a longitude. The ephemeris files must be present: there is no fall-back
// to the library's built-in analytical theory.
#pragma once

#include <array>
#include <string>

#include "astro/bodies.h"

namespace astro {

inline constexpr int kBodyCount = kChartBodyCount;

struct BodyPosition {
  double longitude = 0;    // degrees, [0, 360)
  double dailyMotion = 0;  // degrees per day
};

// Body k in the order of orgd.dta: Pluto, Neptune, Uranus, Saturn, Jupiter,
// Mars, Venus, Mercury, Moon, Sun, mean node, Lilith (mean lunar apogee),
// Selena (the white moon), Proserpina.
using BodyPositions = std::array<BodyPosition, kBodyCount>;

inline constexpr int kBodyMoon = 8;
inline constexpr int kBodySun = 9;

struct SwissResult {
  bool ok = false;
  std::string error;  // what went wrong, when not ok
};

// Points the library at its ephemeris files (SE_EPHE_PATH, else Debian's
// /usr/share/libswe/ephe) and checks that they are there and cover `julianDayUt`.
SwissResult CheckSwissEphemeris(double julianDayUt);

// Closes the library's files and frees what it holds; the next call opens them again.
// For a host that closes every file a run left open (the fuzzing harness).
void CloseSwissEphemeris();

// Every body at a moment (Julian day, universal time). ok is false when a body
// could not be computed from the ephemeris files.
SwissResult SwissBodies(double julianDayUt, BodyPositions& bodies);
// Body k alone, as SwissBodies computes it.
SwissResult SwissBody(int k, double julianDayUt, BodyPosition& position);

// Apparent Greenwich sidereal time in hours at a moment of universal time.
double SwissSiderealTime(double julianDayUt);

// The first moment (Julian day, UT) at or after `fromUt` at which the Sun (or the
// Moon) stands at `longitudeDegrees`; ok is false when the library fails.
SwissResult SunCrossing(double longitudeDegrees, double fromUt, double& julianDayUt);
SwissResult MoonCrossing(double longitudeDegrees, double fromUt, double& julianDayUt);

}  // namespace astro
