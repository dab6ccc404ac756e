#include <cmath>

#include "houses/houses.h"

namespace houses {

double EclipticToRightAscension(double x, double obliquity, const HouseConstants& k) {
  const double pi = k.pi;
  const double rightAngles[] = {0, pi / 2, pi, 3 * pi / 2, 2 * pi};
  if (k.rightAngleTolerance > 0) {
    if (x < k.rightAngleTolerance) return x;
    for (double a : rightAngles)
      if (std::fabs(x - a) < k.rightAngleTolerance) return x;
  } else {
    for (double a : rightAngles)
      if (x == a) return x;
  }
  double r = std::atan(std::sin(x) / std::cos(x) * std::cos(obliquity));
  if (r < 0) r += pi;
  if (x > pi) r += pi;
  return r;
}

HouseReport KochCusps(double theta, double latitude, double obliquity, const HouseConstants& k,
                      CuspSet& cusps) {
  HouseReport report;
  const double pi = k.pi;
  const double rho = k.degreesPerRadian;

  double m = 0;
  if (k.midheavenSnap > 0 && std::fabs(theta - 2 * pi) < k.midheavenSnap) {
    m = 2 * pi;
  } else if (k.rightAngleTolerance > 0 && std::fabs(theta - pi) < k.rightAngleTolerance) {
    // The right ascension came back unchanged at the half circle; its tangent has no
    // reliable sign there, and the midheaven would flip to 0 deg.
    m = pi;
  } else {
    m = std::atan(std::sin(theta) / std::cos(theta) / std::cos(obliquity));
    if (m < 0) m += pi;
    if (theta > pi) m += pi;
  }
  cusps[10] = m * rho;
  cusps[4] = ReduceCusp(cusps[10] + 180, k);

  const double tanEps = std::sin(obliquity) / std::cos(obliquity);
  const double tanPhi = std::sin(latitude) / std::cos(latitude);
  // Cosine of the diurnal semi-arc of the MC degree.
  const double x = -std::sin(theta) * tanEps * tanPhi;
  if (std::fabs(x) > 1) {
    EqualCusps(kEqualFromMidheaven, cusps, cusps, k);
    report.circumpolarMidheaven = true;
    return report;
  }
  // X = -1 exactly: the semi-arc is a half circle (the formula would divide by 0).
  const double h = x <= -1 ? pi : 2 * std::atan(std::sqrt((1 - x) / (1 + x)));
  const double t = h / 3;

  const int houseOf[] = {11, 12, 1, 2, 3};
  for (int step = -2; step <= 2; ++step) {
    const double thetaK = theta + step * t;
    double psi = 0;
    if (latitude == 0 && (thetaK == 0 || std::fabs(thetaK) == pi)) {
      psi = k.ascendantFallback;
    } else {
      const double denominator =
          std::sin(thetaK) * std::cos(obliquity) + std::sin(obliquity) * tanPhi;
      psi = std::atan(-std::cos(thetaK) / denominator);
      if (psi < 0) psi += pi;
    }
    // The ascendant lies in the half of the ecliptic that follows the MC.
    if (theta <= pi) {
      if (psi <= m || psi >= m + pi) psi += pi;
    } else if (m - pi <= psi && psi <= m) {
      psi += pi;
    }
    const int house = houseOf[step + 2];
    const int opposite = house + 6 > 12 ? house - 6 : house + 6;
    cusps[house] = psi * rho;
    cusps[opposite] = ReduceCusp(cusps[house] + 180, k);
  }
  return report;
}

void EqualCusps(int mode, const CuspSet& source, CuspSet& dest, const HouseConstants& k) {
  const CuspSet copy = source;
  const int first = mode == kEqualFromAscendant ? 1 : 10;
  const double start = copy[first];
  for (int i = 0; i <= 5; ++i) {
    const int house = first + i > 12 ? first + i - 12 : first + i;
    const int opposite = house + 6 > 12 ? house - 6 : house + 6;
    dest[house] = ReduceCusp(start + 30 * i, k);
    dest[opposite] = ReduceCusp(dest[house] + 180, k);
  }
}

}  // namespace houses
