/*
 * Evaluates a linear formula in year and month: January 2000 gives 221.793°.
 */
#include "astro/minor_bodies.h"

#include "astro/angles.h"

namespace astro {

double ProserpinaLongitude(int year, int month) {
  return Normalise360(170.7 + 0.5105 * (year - 1900) + 0.043 * month);
}

}  // namespace astro
