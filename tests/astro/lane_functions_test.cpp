// The lane kernel's own sine, cosine, root and arc tangent (plain doubles) against the
// long-double C library, over whole turns, every quadrant and octant boundary, and
// the argument ranges the kernel gives them.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/ephemeris/ephemeris_lane_kernel.h"

namespace forecast::lanes {
namespace {

using Scalar = LaneOps<double>;

double LongError(double value, long double truth) {
  return static_cast<double>(std::fabs(static_cast<long double>(value) - truth));
}

// Radians: within 2 ulp of 1 (4.5e-16) from −40 to 40 and at quadrant boundaries
// far out, where the reduction by π/2 in three parts keeps the rest exact.
TEST(LaneFunctionsTest, SineAndCosineOfRadians) {
  double worst = 0;
  auto check = [&](double x) {
    const SinCosOf<double> sc = SinCos<Scalar>(x);
    worst = std::max({worst, LongError(sc.s, sinl(x)), LongError(sc.c, cosl(x))});
  };
  for (double x = -40; x <= 40; x += 0.000731) check(x);
  for (int q = -20000; q <= 20000; q += 997) {
    const double boundary = q * 0.78539816339744830962;
    for (double offset : {-1e-9, 0.0, 1e-9}) check(boundary + offset);
  }
  EXPECT_LT(worst, 4.5e-16);
}

// Degrees of the program's circle: sin and cos of x/ρ for −800° to 800°, within
// 2 ulp of 1; the reduction by 90° is exact and the quarter turns' excess over
// true ones is put back.
TEST(LaneFunctionsTest, SineAndCosineOfDegrees) {
  const long double rho = astro::kForecastUnits.degreesPerRadian;
  double worst = 0;
  for (double x = -800; x <= 800; x += 0.00713) {
    const SinCosOf<double> sc = SinCosDegrees<Scalar>(x);
    worst = std::max({worst, LongError(sc.s, sinl(x / rho)), LongError(sc.c, cosl(x / rho))});
  }
  for (int q = -8; q <= 8; ++q) {
    const SinCosOf<double> sc = SinCosDegrees<Scalar>(90.0 * q);
    worst = std::max(
        {worst, LongError(sc.s, sinl(90.0L * q / rho)), LongError(sc.c, cosl(90.0L * q / rho))});
  }
  EXPECT_LT(worst, 4.5e-16);
}

// The small cosine of an inclination up to 0.35 rad: within an ulp.
TEST(LaneFunctionsTest, CosineOfASmallAngle) {
  double worst = 0;
  for (double x = -0.35; x <= 0.35; x += 0.0001)
    worst = std::max(worst, LongError(SmallCos(x), cosl(x)));
  EXPECT_LT(worst, 2.3e-16);
}

// √(1 − e²) for every eccentricity up to 0.26: within an ulp.
TEST(LaneFunctionsTest, RootOfOneLessTheSquaredEccentricity) {
  double worst = 0;
  for (double e = 0; e <= 0.26; e += 0.00001) {
    worst = std::max(
        worst, LongError(RootOfOneLess(e * e), sqrtl(1.0L - static_cast<long double>(e * e))));
  }
  EXPECT_LT(worst, 2.3e-16);
}

// The angle of a direction, all the way round and at every octant boundary, for
// short and long vectors: atan2 with the turn added below 0, within 2 ulp of 2π.
TEST(LaneFunctionsTest, AngleOfADirection) {
  const double turn = 2 * astro::kForecastUnits.pi;
  double worst = 0;
  auto check = [&](double y, double x) {
    long double truth = atan2l(y, x);
    if (truth < 0) truth += turn;
    worst = std::max(worst, LongError(AngleOf<Scalar>(y, x, turn), truth));
  };
  for (double scale : {1e-3, 1.0, 37.5}) {
    for (double a = -3.2; a <= 3.2; a += 0.000917) check(scale * std::sin(a), scale * std::cos(a));
    for (int octant = -8; octant <= 8; ++octant) {
      for (double offset : {-1e-12, 0.0, 1e-12}) {
        const double a = octant * 0.39269908169872415481 + offset;
        check(scale * std::sin(a), scale * std::cos(a));
      }
    }
  }
  check(0.0, 1.0);
  check(0.0, -1.0);
  EXPECT_LT(worst, 1.8e-15);
}

}  // namespace
}  // namespace forecast::lanes
