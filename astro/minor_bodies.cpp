#include "astro/minor_bodies.h"

#include "astro/angles.h"

namespace astro {

double ProserpinaLongitude(int year, int month) {
  return Normalise360(170.7 + 0.5105 * (year - 1900) + 0.043 * month);
}

double LilithLongitude(double julianDay) {
  return Reduce360(83.3532 + 4069.0137 * (julianDay - 2451545.0) / 36525 + 180);
}

double SelenaLongitude(double julianDay) {
  return Reduce360(0.141 * (julianDay - 2415020.0));
}

}  // namespace astro
