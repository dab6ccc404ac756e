// The angle reducers of both programs. Each variant keeps the exact arithmetic its
// callers' numbers depend on; all of them terminate for any finite input (no loop
// runs once per turn), so a damaged file or a far date cannot hang a program.
#pragma once

#include <cmath>

namespace astro {

// x reduced into [0, 360) by whole turns with fmod: exact for every finite x.
double Reduce360(double x);

// 360 · (x/360 − floor(x/360)), in [0, 360]: the reduction of the ephemeris terms.
// It rounds differently from Reduce360 in the last bits, which the ephemeris keeps.
// Inline: the ephemeris calls it for every term of every date.
inline double TurnFraction360(double x) {
  return 360 * (x / 360 - std::floor(x / 360));
}

// A negative x is first raised by whole turns, then 360 · (x/360 − trunc(x/360)):
// the reduction of the progressed angles and of Proserpina.
double Normalise360(double x);

// A negative x raised by whole turns into [0, 360); 0 and above stay as they are
// (Pluto's mean anomaly, which may lie above a turn).
double RaiseByTurns(double x);

// x − 360 when x is above 360, otherwise x: one step, 360 itself stays. For sums of
// two values below 360 (a longitude plus a motion, a cusp plus 180).
double DropTurnAbove360(double x);

}  // namespace astro
