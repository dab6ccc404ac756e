// The planets' step of the ephemeris, Mercury to Pluto side by side: Kepler's
// equation, the heliocentric ecliptic position and the geocentric longitude, written
// once for lanes of any width. Each instruction-set file instantiates it with its own
// vector type and vector sine, cosine, tangent, arc functions and square root; the
// scalar form uses the C library. Everything here has internal linkage, so code
// built for one instruction set is never shared with another.
#pragma once

#include "astro/units.h"

namespace forecast::lanes {

inline constexpr int kPlanetLanes = 8;  // Mercury .. Pluto
inline constexpr int kBaseAngles = 16;  // see BaseAngleSinCos

// The working values of the eight planets for one instant, lane k = planet k + 1.
struct PlanetInput {
  double L[kPlanetLanes];       // mean longitude, degrees, reduced
  double M[kPlanetLanes];       // mean anomaly, degrees, reduced
  double e[kPlanetLanes];       // eccentricity
  double a[kPlanetLanes];       // semimajor axis, AU
  double i[kPlanetLanes];       // inclination, degrees
  double node[kPlanetLanes];    // ascending node, degrees
  double deltaR[kPlanetLanes];  // AU, added to the radius vector
  double deltaL[kPlanetLanes];  // degrees, added to the geocentric longitude
  double final[kPlanetLanes];   // degrees, added last (Pluto's decade correction)
  double sunLongitude = 0;      // degrees, not reduced
  double sunRadius = 0;         // AU
};

// The ways of evaluating the lanes: plain C library calls, or vector calls of four
// (AVX2) or eight (AVX-512) lanes.
enum class LaneSet { kScalar, kAvx2, kAvx512 };

// Geocentric longitudes of the eight planets (degrees), by the given lane set.
void PlanetLongitudes(LaneSet set, const PlanetInput& in, double out[kPlanetLanes]);
// Sines and cosines of 16 angles in radians, by the given lane set.
void BaseAngleSinCos(LaneSet set, const double angle[kBaseAngles], double sine[kBaseAngles],
                     double cosine[kBaseAngles]);

// Per instruction set, defined in its own file.
void PlanetLongitudesScalar(const PlanetInput& in, double out[kPlanetLanes]);
void PlanetLongitudesAvx2(const PlanetInput& in, double out[kPlanetLanes]);
void PlanetLongitudesAvx512(const PlanetInput& in, double out[kPlanetLanes]);
void SinCosScalar(const double angle[kBaseAngles], double sine[kBaseAngles],
                  double cosine[kBaseAngles]);
void SinCosAvx2(const double angle[kBaseAngles], double sine[kBaseAngles],
                double cosine[kBaseAngles]);
void SinCosAvx512(const double angle[kBaseAngles], double sine[kBaseAngles],
                  double cosine[kBaseAngles]);

// True when the processor and the build have the instruction set.
bool LaneSetAvailable(LaneSet set);

namespace {

// The kernel. `Ops` supplies the vector type V of W lanes, Load, Store, Splat and the
// functions; K vectors cover the eight planets (K · W = 8). The steps and their order
// are those of the scalar formulas, so the results agree to the last few bits.
template <class Ops>
inline void PlanetKernel(const PlanetInput& in, double out[kPlanetLanes]) {
  using V = typename Ops::V;
  constexpr int W = Ops::kWidth;
  constexpr int K = kPlanetLanes / W;
  constexpr double kPiValue = astro::kForecastUnits.pi;
  constexpr double kRhoValue = astro::kForecastUnits.degreesPerRadian;
  const V rho = Ops::Splat(kRhoValue);
  const V zero = Ops::Splat(0);
  const V one = Ops::Splat(1);
  const V full = Ops::Splat(360);
  const V twoPi = Ops::Splat(2 * kPiValue);
  V L[K], M[K], e[K], E[K];
  for (int k = 0; k < K; ++k) {
    L[k] = Ops::Load(in.L + k * W);
    M[k] = Ops::Load(in.M + k * W);
    e[k] = Ops::Load(in.e + k * W);
    E[k] = M[k];
  }
  // Kepler's equation in degrees, six rounds.
  for (int round = 0; round < 6; ++round) {
    for (int k = 0; k < K; ++k) E[k] = M[k] + e[k] * rho * Ops::Sin(E[k] / rho);
  }
  const V sunL = Ops::Splat(in.sunLongitude);
  const V sunR = Ops::Splat(in.sunRadius);
  for (int k = 0; k < K; ++k) {
    const V a = Ops::Load(in.a + k * W);
    const V inc = Ops::Load(in.i + k * W);
    const V node = Ops::Load(in.node + k * W);
    // tan E/2 from the sine and cosine of E: sin/(1 + cos), or (1 − cos)/sin where
    // the cosine is negative, so that neither form loses digits.
    const V sinE = Ops::Sin(E[k] / rho);
    const V cosE = Ops::Cos(E[k] / rho);
    const V halfTan = Ops::Select(cosE >= zero, sinE / (one + cosE), (one - cosE) / sinE);
    const V tanHalf = halfTan * Ops::Sqrt((one + e[k]) / (one - e[k]));
    V w = Ops::Splat(2) * rho * Ops::Atan(tanHalf);
    w = Ops::Select(w < zero, w + full, w);
    w = Ops::Select(w > full, w - full, w);
    const V r = a * (one - e[k] * cosE) + Ops::Load(in.deltaR + k * W);
    const V u = w + L[k] - M[k] - node;
    const V sinU = Ops::Sin(u / rho);
    const V pp = sinU * Ops::Cos(inc / rho);
    const V q = Ops::Cos(u / rho);
    V angle = Ops::Atan2(pp, q);
    angle = Ops::Select(angle < zero, angle + twoPi, angle);
    V l = node + rho * angle;
    l = Ops::Select(l > full, l - full, l);
    // cos β for β = arcsin(sin i · sin u), |β| ≤ i: √(1 − sin²β).
    const V sinBeta = Ops::Sin(inc / rho) * sinU;
    const V cosBeta = Ops::Sqrt(one - sinBeta * sinBeta);
    const V y = r * cosBeta * Ops::Sin((l - sunL) / rho);
    const V x = r * cosBeta * Ops::Cos((l - sunL) / rho) + sunR;
    V geo = Ops::Atan2(y, x);
    geo = Ops::Select(geo < zero, geo + twoPi, geo);
    V lambda = rho * geo + Ops::Load(in.deltaL + k * W) + sunL;
    lambda = lambda + Ops::Load(in.final + k * W);
    lambda = Ops::Select(lambda > full, lambda - full, lambda);
    Ops::Store(out + k * W, lambda);
  }
}

template <class Ops>
inline void SinCosKernel(const double angle[kBaseAngles], double sine[kBaseAngles],
                         double cosine[kBaseAngles]) {
  constexpr int W = Ops::kWidth;
  for (int k = 0; k < kBaseAngles; k += W) {
    const typename Ops::V x = Ops::Load(angle + k);
    Ops::Store(sine + k, Ops::Sin(x));
    Ops::Store(cosine + k, Ops::Cos(x));
  }
}

}  // namespace
}  // namespace forecast::lanes
