// The constants of the forecast ephemeris' theory and the formulas written once
// for a plain double and for vector lanes alike: the planets' mean elements and the
// mean arguments of the Sun, the Moon and the perturbations. `Ops` supplies the
// number type V (double, or a GCC vector of doubles), Splat and Floor. Everything
// here has internal linkage, so code built for one instruction set is never shared
// with another.
#pragma once

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/units.h"

namespace forecast {
namespace {

// Mean orbital elements of a planet, each a polynomial in T (index = power of T).
struct Elements {
  std::array<double, 4> L;  // mean longitude
  double a;                 // semimajor axis, AU
  std::array<double, 4> e;  // eccentricity
  std::array<double, 4> i;  // inclination
  std::array<double, 4> node;
  std::array<double, 3> M;  // mean anomaly (Pluto: derived from L)
};

// Index 1..8 by PlanetNumber; index 0 is unused.
inline constexpr std::array<Elements, 9> kElementTable = {{
    {},
    {{178.179078, 149474.07078, 0.0003011, 0},
     0.3870986,
     {0.20561421, 2.0463e-05, -3e-08, 0},
     {7.002881, 0.0018608, -1.83e-05, 0},
     {47.145944, 1.1852083, 0.0001739, 0},
     {102.27938, 149472.51529, 7e-06}},
    {{342.767053, 58519.21191, 0.0003097, 0},
     0.7233316,
     {0.00682069, -4.774e-05, 9.099999e-08, 0},
     {3.393631, 0.0010058, -1e-06, 0},
     {75.779647, 0.8998499, 0.00041, 0},
     {212.60322, 58517.80387, 0.001286}},
    {{293.737334, 19141.69551, 0.0003107, 0},
     1.5236883,
     {0.09331289, 9.206399e-05, -7.7e-08, 0},
     {1.850333, -0.000675, 1.26e-05, 0},
     {48.786442, 0.7709917, -1.4e-06, -5.33e-06},
     {319.51913, 19139.85475, 0.000181}},
    {{238.049257, 3036.301986, 0.0003347, -1.65e-06},
     5.202561,
     {0.04833475, 0.00016418, -4.676e-07, -1.7e-09},
     {1.308736, -0.0056961, 3.9e-06, 0},
     {99.443414, 1.01053, 0.00035222, -8.51e-06},
     {225.32833, 3034.69202, -0.0007220001}},
    {{266.564377, 1223.509884, 0.0003245, -5.8e-06},
     9.554746,
     {0.05589232, -0.0003455, -7.28e-07, 7.4e-10},
     {2.492519, -0.0039189, -1.549e-05, 4e-08},
     {112.790414, 0.8731951, -0.00015218, -5.31e-06},
     {175.46622, 1221.55147, -0.000502}},
    {{244.19747, 429.863546, 0.000316, -6e-07},
     19.21814,
     {0.0463444, -2.658e-05, 7.7e-08, 0},
     {0.772464, 0.0006253, 3.95e-05, 0},
     {73.477111, 0.4986678, 0.0013117, 0},
     {72.64878, 428.37911, 7.9e-05}},
    {{84.457994, 219.885914, 0.0003205, 6e-07},
     30.10957,
     {0.00897704, 6.33e-06, -2e-09, 0},
     {1.779242, -0.009543599, -9.1e-06, 0},
     {130.681389, 1.098935, 0.00024987, -4.718e-06},
     {37.73063, 218.46134, -7e-05}},
    {{181.64632, 0, 0, 0},
     39.43871,
     {0.250236, 0, 0, 0},
     {17.1699, 0, 0, 0},
     {109.88562, 0, 0, 0},
     {0, 0, 0}},
}};

// A mean argument in degrees: ((c0 + sign·u) + c2·T²) + c3·T²·T with u = rate·T
// reduced by turns, as each formula of the theory writes it (c2·T·T where timesTwice).
struct MeanArgument {
  double rate;
  double c0;
  double sign;
  double c2;
  double c3;
  bool timesTwice;
};

inline constexpr MeanArgument kSunMeanLongitude = {36000.76892, 279.69668, 1, 0.0003025, 0, true};
// Not reduced as a whole: the argument of the perturbations is this divided by ρ, the
// Sun's own mean anomaly is it reduced.
inline constexpr MeanArgument kSunMeanAnomaly = {35999.04975, 358.47583,  1,
                                                 -0.00015,    -0.0000033, false};
// The Moon's mean longitude L', mean anomaly M', elongation D and argument of
// latitude F, and the mean node.
inline constexpr MeanArgument kMoonMeanLongitude = {481267.8831, 270.434164, 1, 0, 0, false};
inline constexpr MeanArgument kMoonMeanAnomaly = {477198.8491, 296.104608, 1, 0, 0, false};
inline constexpr MeanArgument kMoonElongation = {445267.1142, 350.737486, 1, 0, 0, false};
inline constexpr MeanArgument kMoonLatitude = {483202.0251, 11.250889, 1, 0, 0, false};
inline constexpr MeanArgument kMoonNode = {1934.142, 259.183275, -1, 0.002078, 0, true};
// The mean anomalies of Mercury, Venus, Mars and Jupiter (M₁, M₂, M₄, M₅) and the
// outer planets' arguments P, Q, S, G of the perturbation theory. M₅ takes
// +0.000722·T², while Jupiter's mean anomaly in kElementTable has −0.0007220001·T²:
// the perturbation theory has its own arguments, and the two stay apart.
inline constexpr MeanArgument kMercuryAnomaly = {149472.51529, 102.27938, 1, 0.000007, 0, false};
inline constexpr MeanArgument kVenusAnomaly = {58517.80387, 212.60322, 1, 0.001286, 0, false};
inline constexpr MeanArgument kMarsAnomaly = {19139.85475, 319.51913, 1, 0.000181, 0, false};
inline constexpr MeanArgument kJupiterAnomaly = {3034.69202, 225.32833, 1, 0.000722, 0, false};
inline constexpr MeanArgument kArgumentP = {3034.9061, 237.47555, 1, 0, 0, false};
inline constexpr MeanArgument kArgumentQ = {1222.1139, 265.9165, 1, 0, 0, false};
inline constexpr MeanArgument kArgumentS = {428.4677, 243.51721, 1, 0, 0, false};
inline constexpr MeanArgument kArgumentG = {218.4901, 83.76922, 1, 0, 0, false};

// x as rounded by itself: a product that the formulas round before they add, kept
// from being fused into a multiply-add with the addition where the file is built
// with fused multiply-adds, so that every build gives the same bits.
template <class V>
inline V RoundedAlone(V x) {
#if defined(__x86_64__)
  __asm__("" : "+x"(x));
#else
  __asm__("" : "+g"(x));
#endif
  return x;
}

// 360 · (x/360 − floor(x/360)), as astro::TurnFraction360.
template <class Ops>
inline typename Ops::V TurnFraction(typename Ops::V x) {
  const typename Ops::V q = x / 360;
  return 360 * (q - Ops::Floor(q));
}

// The mean arguments of lanes side by side: each lane's row in rate, c0, sign, c2,
// c3, and c2·T·T (twice) or c2·T² (the rest).
template <class Ops>
inline typename Ops::V MeanArgumentOf(typename Ops::V rate, typename Ops::V c0,
                                      typename Ops::V sign, typename Ops::V c2, typename Ops::V c3,
                                      typename Ops::V twice, double t) {
  using V = typename Ops::V;
  const V tv = Ops::Splat(t);
  const V t2 = tv * tv;
  const V u = TurnFraction<Ops>(rate * tv);
  const V square = RoundedAlone(twice > 0 ? (c2 * tv) * tv : c2 * t2);
  return ((c0 + sign * u) + square) + RoundedAlone((c3 * t2) * tv);
}

// A polynomial c0 + c1·T + c2·T·T + c3·T·T·T of lanes side by side.
template <class V>
inline V CubicOf(V c0, V c1, V c2, V c3, V t) {
  return c0 + c1 * t + c2 * t * t + c3 * t * t * t;
}

struct ScalarOps {
  using V = double;
  static V Splat(double x) { return x; }
  static V Floor(V x) { return std::floor(x); }
};

inline double MeanArgumentDegrees(const MeanArgument& a, double t) {
  return MeanArgumentOf<ScalarOps>(a.rate, a.c0, a.sign, a.c2, a.c3, a.timesTwice ? 1 : 0, t);
}

inline double Cubic(const std::array<double, 4>& c, double t) {
  return CubicOf(c[0], c[1], c[2], c[3], t);
}

// Pluto's mean longitude and mean anomaly (degrees) on its fixed orbit, the anomaly
// raised by whole turns when negative.
inline PlutoOrbit PlutoMeanOrbitOf(double julianDay) {
  PlutoOrbit orbit;
  orbit.L = astro::TurnFraction360(kElementTable[kPluto].L[0]) +
            (julianDay - 2437200.5) * 360 / (365.25 * 247.686);
  const double m = orbit.L - 224.16024;
  orbit.M = m < 0 ? astro::RaiseByTurns(m) : m;
  return orbit;
}

// Pluto's correction by decade, arc-minutes; index 11 repeats index 10.
inline constexpr std::array<double, 12> kPlutoDecadeMinutes = {
    -66.65, -56.55, -45.15, -35.1, -23.9, -11.9, -0.5, 8.1, 13.1, 16.6, 17.85, 17.85};

// Pluto's decade correction in degrees from the year's digits (0 before 1900, where
// the table does not reach).
inline double PlutoDecadeCorrectionOf(const PlutoDigits& d, int year) {
  if (year < 1900) return 0;
  const double lower = kPlutoDecadeMinutes[static_cast<std::size_t>(d.k)] / 60;
  const double upper = kPlutoDecadeMinutes[static_cast<std::size_t>(d.k + 1)] / 60;
  return lower + d.u * (upper - lower) / 10;
}

// The Sun's orbital eccentricity at T (t2 = T·T).
inline double SunEccentricity(double t, double t2) {
  return 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
}

// The Sun's equation of the centre (degrees) from the sines of M, 2M and 3M.
inline double SunEquationOfCentre(double t, double t2, double sinM, double sin2M, double sin3M) {
  return (1.91946 - 0.004789 * t - 0.000014 * t2) * sinM + (0.020094 - 0.0001 * t) * sin2M +
         0.000293 * sin3M;
}

// The Sun's radius vector (AU) from its eccentricity and the cosine of its true anomaly.
inline double SunRadiusVector(double e, double cosTrueAnomaly) {
  return 1.0000002 * (1 - e * e) / (1 + e * cosTrueAnomaly);
}

// The sines of the arguments of the Moon's short series, in the order of its terms
// (M' the Moon's mean anomaly, D its elongation, F its argument of latitude, v the
// Sun's true anomaly).
struct MoonSines {
  double mp, twoDMinusMp, twoD, twoMp, v, twoF, twoDMinusTwoMp, twoDMinusVMinusMp, twoDPlusMp,
      twoDMinusV, mpMinusV, d, vPlusMp;
};

// The Moon's longitude (degrees, not reduced) from its mean longitude L' and the
// sines of its series' arguments.
inline double MoonLongitudeSum(double t, double lp, const MoonSines& s) {
  const double e = 1 - 0.002495 * t - 0.00000752 * t * t;
  return lp + 6.28875 * s.mp + 1.274018 * s.twoDMinusMp + 0.658309 * s.twoD + 0.213616 * s.twoMp -
         0.185596 * e * s.v - 0.114336 * s.twoF + 0.058793 * s.twoDMinusTwoMp +
         0.057212 * e * s.twoDMinusVMinusMp + 0.05332 * s.twoDPlusMp + 0.045874 * e * s.twoDMinusV +
         0.041024 * e * s.mpMinusV - 0.034718 * s.d - 0.030465 * e * s.vPlusMp;
}

// The long-period terms added to the mean longitude and anomaly of Venus (from the
// sine of VenusLongPeriodArgument) and of Mars (from the sine and cosine of
// 3·M₅ − 8·M₄ + 4·M), degrees; Uranus' term of the semimajor axis (from cos H), AU.
inline double VenusLongPeriodTerm(double sine) {
  return 0.00077 * sine;
}
inline double MarsLongPeriodTerm(double sine, double cosine) {
  return -0.01133 * sine - 0.00933 * cosine;
}
inline double UranusAxisTerm(double cosH) {
  return kUranusAxisPerCosH * cosH;
}

// The long-period term of Venus, radians.
inline double VenusLongPeriodArgument(double t) {
  return (237.24 + 150.27 * t) / astro::kForecastUnits.degreesPerRadian;
}

// Mean sidereal time at Greenwich, 0h UT, in hours.
inline double SiderealTime(double t) {
  const double s = 0.276919398 + RoundedAlone(100.0021359 * t) + RoundedAlone(0.000001075 * t * t);
  return 24 * (s - std::trunc(s));
}

}  // namespace
}  // namespace forecast
