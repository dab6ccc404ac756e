#include <cmath>

#include "astro/houses/houses.h"

namespace houses {

HouseAngles MakeHouseAngles(double obliquity, double latitude) {
  HouseAngles a;
  a.sinObliquity = std::sin(obliquity);
  a.cosObliquity = std::cos(obliquity);
  a.tanObliquity = a.sinObliquity / a.cosObliquity;
  a.tanLatitude = std::sin(latitude) / std::cos(latitude);
  return a;
}

namespace {

// The midheaven (radians) of RAMC theta, whose sine and cosine are given.
double MidheavenAngle(double theta, double sinTheta, double cosTheta, const HouseAngles& a,
                      const HouseConstants& k) {
  const double pi = k.pi;
  if (k.midheavenSnap > 0 && std::fabs(theta - 2 * pi) < k.midheavenSnap) return 2 * pi;
  // The right ascension came back unchanged at the half circle; its tangent has no
  // reliable sign there, and the midheaven would flip to 0 deg.
  if (k.rightAngleTolerance > 0 && std::fabs(theta - pi) < k.rightAngleTolerance) return pi;
  double m = std::atan(sinTheta / cosTheta / a.cosObliquity);
  if (m < 0) m += pi;
  if (theta > pi) m += pi;
  return m;
}

// The cusp (radians) on the house circle through RAMC thetaK, in the half of the
// ecliptic that follows the midheaven m of RAMC theta.
double HouseCircleCusp(double thetaK, double sinK, double cosK, double theta, double m,
                       double latitude, const HouseAngles& a, const HouseConstants& k) {
  const double pi = k.pi;
  double psi = 0;
  if (latitude == 0 && (thetaK == 0 || std::fabs(thetaK) == pi)) {
    psi = k.ascendantFallback;
  } else {
    const double denominator = sinK * a.cosObliquity + a.sinObliquity * a.tanLatitude;
    psi = std::atan(-cosK / denominator);
    if (psi < 0) psi += pi;
  }
  // The ascendant lies in the half of the ecliptic that follows the MC.
  if (theta <= pi) {
    if (psi <= m || psi >= m + pi) psi += pi;
  } else if (m - pi <= psi && psi <= m) {
    psi += pi;
  }
  return psi;
}

}  // namespace

double EclipticToRightAscension(double x, double obliquity, const HouseConstants& k) {
  HouseAngles a{};
  a.cosObliquity = std::cos(obliquity);
  return EclipticToRightAscension(x, a, k);
}

double EclipticToRightAscension(double x, const HouseAngles& angles, const HouseConstants& k) {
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
  double r = std::atan(std::sin(x) / std::cos(x) * angles.cosObliquity);
  if (r < 0) r += pi;
  if (x > pi) r += pi;
  return r;
}

HouseReport KochCusps(double theta, double latitude, double obliquity, const HouseConstants& k,
                      CuspSet& cusps) {
  HouseReport report;
  const double pi = k.pi;
  const double rho = k.degreesPerRadian;
  const HouseAngles a = MakeHouseAngles(obliquity, latitude);
  const double sinTheta = std::sin(theta);
  const double m = MidheavenAngle(theta, sinTheta, std::cos(theta), a, k);
  cusps[10] = m * rho;
  cusps[4] = ReduceCusp(cusps[10] + 180, k);

  // Cosine of the diurnal semi-arc of the MC degree.
  const double x = -sinTheta * a.tanObliquity * a.tanLatitude;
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
    const double psi =
        HouseCircleCusp(thetaK, std::sin(thetaK), std::cos(thetaK), theta, m, latitude, a, k);
    const int house = houseOf[step + 2];
    const int opposite = house + 6 > 12 ? house - 6 : house + 6;
    cusps[house] = psi * rho;
    cusps[opposite] = ReduceCusp(cusps[house] + 180, k);
  }
  return report;
}

double KochAscendant(double theta, double latitude, const HouseAngles& a, const HouseConstants& k) {
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  const double m = MidheavenAngle(theta, sinTheta, cosTheta, a, k);
  const double x = -sinTheta * a.tanObliquity * a.tanLatitude;
  // A circumpolar MC: the ascendant of equal houses from the MC.
  if (std::fabs(x) > 1) return ReduceCusp(m * k.degreesPerRadian + 30 * 3, k);
  // The house circle of the ascendant is the one through theta itself (step 0).
  return HouseCircleCusp(theta, sinTheta, cosTheta, theta, m, latitude, a, k) * k.degreesPerRadian;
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
