#include <cmath>
#include <iterator>

#include "astro/houses/houses.h"

namespace houses {

namespace {

// arccos r as 2·arctan √((1 − r)/(1 + r)); r is clamped to [−1, 1] (rounding can
// carry it just outside) and r = −1 gives π without dividing by 0.
double ArcCosine(double r, double pi) {
  if (r >= 1) return 0;
  if (r <= -1) return pi;
  return 2 * std::atan(std::sqrt((1 - r) / (1 + r)));
}

}  // namespace

// The RAMC values at which degree L rises solve A·cos x + Q·sin x = B; the four
// cosine candidates are tested with the Koch ascendant.
RisingResult RisingSiderealAngle(double degree, double latitude, const HouseAngles& angles,
                                 const HouseConstants& k) {
  const double pi = k.pi;
  const double l = degree / k.degreesPerRadian;
  const double sinL = std::sin(l);
  double candidates[4];
  int count = 4;
  if (sinL == 0) {
    // tan L = 0 (L = 0° or 180°): the equation reduces to cos x = 0.
    candidates[0] = pi / 2;
    candidates[1] = 3 * pi / 2;
    count = 2;
  } else {
    const double q = angles.cosObliquity;
    const double a = -1 / (sinL / std::cos(l));
    const double b = angles.sinObliquity * angles.tanLatitude;
    const double g = a * b;
    const double d = q * q + a * a;
    // D − B² < 0: the degree never rises here; the nearest RAMC (E = 0) is tried.
    const double e = q * std::sqrt(std::fmax(d - b * b, 0.0));
    const double r1 = (g + e) / d;
    const double r2 = (g - e) / d;
    const double a1 = ArcCosine(r1, pi);
    const double a2 = ArcCosine(r2, pi);
    candidates[0] = a1;
    candidates[1] = a2;
    candidates[2] = pi - a1;
    candidates[3] = pi - a2;
    for (double& c : candidates) {
      if (degree <= 180 ? c > pi / 2 : c < pi / 2) c += pi;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (std::fabs(degree - KochAscendant(candidates[i], latitude, angles, k)) < 0.01) {
      return {candidates[i], true};
    }
  }
  return {candidates[count - 1], false};
}

RisingResult RisingSiderealAngle(double degree, double latitude, double obliquity,
                                 const HouseConstants& k, CuspSet& scratch) {
  const RisingResult result =
      RisingSiderealAngle(degree, latitude, MakeHouseAngles(obliquity, latitude), k);
  KochCusps(result.siderealAngle, latitude, obliquity, k, scratch);
  if (!result.found && k.equalHousesOnRisingFailure) {
    EqualCusps(kEqualFromMidheaven, scratch, scratch, k);
  }
  return result;
}

// Placidus trisects each cusp degree's own semi-arc: a fixed-point search on the
// trial degree x until the correction is below 0.008°.
HouseReport PlacidusCusps(const CuspSet& source, CuspSet& dest, double latitude, double obliquity,
                          const HouseConstants& k) {
  HouseReport report;
  const double pi = k.pi;
  const double rho = k.degreesPerRadian;
  CuspSet w = source;
  const double asc = w[1];
  const double mc = w[10];
  const HouseAngles angles = MakeHouseAngles(obliquity, latitude);
  const double theta0 = EclipticToRightAscension(mc / rho, angles, k);
  w[7] = ReduceCusp(asc + 180, k);

  double upper = asc - mc;
  if (upper < 0) upper += 360;
  const double lower = 180 - upper;
  const double upperStep = upper / 3;
  const double lowerStep = lower / 3;

  for (int step : {-2, -1, 1, 2}) {
    const int house = step + 10 < 10 ? step + 10 - 6 : step + 10;
    const int n = step > 0 ? 3 - step : -step;
    double x = mc + step * (step > 0 ? upperStep : lowerStep);
    if (x >= 360) x -= 360;
    if (x < 0) x += 360;

    bool settled = false;
    // The trial degree with the smallest correction so far: near the 0.008° limit
    // the search can swing between two degrees for ever.
    double best = x;
    double bestCorrection = HUGE_VAL;
    for (int pass = 0; pass < kPlacidusPassLimit; ++pass) {
      const double alpha = EclipticToRightAscension(x / rho, angles, k);
      const RisingResult rising = RisingSiderealAngle(x, latitude, angles, k);
      if (!rising.found) ++report.risingFailures;
      double s = alpha - rising.siderealAngle;
      if (s < 0) s += 2 * pi;
      s /= 3;
      const double target = step > 0 ? rising.siderealAngle + n * s : alpha + n * s;
      double d = theta0 - target;
      if (d < -3.14) d += 2 * pi;
      if (d > 3.14) d -= 2 * pi;
      d *= rho;
      if (std::fabs(d) < 0.008) {
        settled = true;
        break;
      }
      if (std::fabs(d) < bestCorrection) {
        best = x;
        bestCorrection = std::fabs(d);
      }
      x += d;
      if (x < 0) x += 360;
      if (x >= 360) x -= 360;
    }
    if (!settled) {
      // No fixed point within the pass limit: the trial degree that came nearest
      // stands; the cusp keeps its Koch value only when no pass gave a number.
      ++report.placidusUnsettled;
      if (!std::isfinite(bestCorrection)) continue;
      x = best;
    }
    const int opposite = house + 6 > 12 ? house - 6 : house + 6;
    w[house] = ReduceCusp(step > 0 ? x : x + 180, k);
    w[opposite] = ReduceCusp(w[house] + 180, k);
  }
  w[4] = ReduceCusp(mc + 180, k);
  dest = w;
  return report;
}

bool CuspsInZodiacOrder(const CuspSet& cusps) {
  constexpr int kOrder[] = {10, 11, 12, 1, 2, 3, 4};
  double total = 0;
  for (std::size_t i = 1; i < std::size(kOrder); ++i) {
    const double step = std::fmod(cusps[kOrder[i]] - cusps[kOrder[i - 1]] + 720, 360);
    if (!(step > 0 && step < 180)) return false;
    total += step;
  }
  return total < 360;
}

bool AreEqualHouses(const CuspSet& cusps, double toleranceDegrees) {
  for (int h = 1; h <= 12; ++h) {
    const double step = std::fmod(cusps[h % 12 + 1] - cusps[h] + 720, 360);
    if (std::fabs(step - 30) > toleranceDegrees) return false;
  }
  return true;
}

HouseReport ComputeHouses(double theta, double latitude, int system, double obliquity,
                          const HouseConstants& k, CuspSet& cusps,
                          std::optional<double> givenAscendant) {
  HouseReport report = KochCusps(theta, latitude, obliquity, k, cusps);
  const bool kochStands =
      system != kPlacidus && system != kEqualFromAscendant && system != kEqualFromMidheaven;
  if (kochStands && !report.circumpolarMidheaven && !CuspsInZodiacOrder(cusps)) {
    EqualCusps(kEqualFromAscendant, cusps, cusps, k);
    report.kochDisordered = true;
  }
  if (system == kPlacidus) {
    const double degrees = latitude * k.degreesPerRadian;
    // Beyond the polar circles Placidus has no cusps; southern latitudes beyond
    // -66° are diverted the same way as northern ones from 66° up. A circumpolar
    // midheaven (only possible there) keeps the equal houses Koch gave from it.
    if (report.circumpolarMidheaven) {
      report.placidusDiverted = true;
    } else if (degrees < 66 && degrees >= -66) {
      const HouseReport placidus = PlacidusCusps(cusps, cusps, latitude, obliquity, k);
      report.risingFailures += placidus.risingFailures;
      report.placidusUnsettled += placidus.placidusUnsettled;
    } else {
      EqualCusps(kEqualFromAscendant, cusps, cusps, k);
      report.placidusDiverted = true;
    }
  } else if (system == kEqualFromAscendant || system == kEqualFromMidheaven) {
    if (system == kEqualFromAscendant && givenAscendant) cusps[1] = *givenAscendant;
    EqualCusps(system, cusps, cusps, k);
  }
  return report;
}

}  // namespace houses
