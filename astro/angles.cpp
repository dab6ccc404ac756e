#include "astro/angles.h"

#include <cmath>

namespace astro {

double Reduce360(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r;
}

double Normalise360(double x) {
  x = RaiseByTurns(x);
  return 360 * (x / 360 - std::trunc(x / 360));
}

double RaiseByTurns(double x) {
  // fmod is exact, so for x in [−360, 0) this is the single addition of 360 that a
  // loop would make; below that it is the same number of whole turns at once.
  if (x < 0) {
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360;
  }
  return x;
}

double DropTurnAbove360(double x) {
  return x > 360 ? x - 360 : x;
}

}  // namespace astro
