// The planets' step of the ephemeris, Mercury to Pluto side by side: Kepler's
// equation, the heliocentric ecliptic position and the geocentric longitude, written
// once for lanes of any width, and the sines and cosines of the base angles. The
// arithmetic is that of GCC's vector extensions, so that the same code serves a
// plain double and vectors of four or eight; a lane set differs only by its vector
// type and by the instruction set its file is built for. The helpers have internal
// linkage, so code built for one instruction set is never shared with another.
#pragma once

#include <bit>

#include "astro/units.h"
#include "forecast/ephemeris_lanes.h"

namespace forecast::lanes {

// The vector type of each lane set.
template <LaneSet set>
struct LaneVector {
  using type = double;
};
template <>
struct LaneVector<LaneSet::kAvx2> {
  typedef double type __attribute__((vector_size(32)));
};
template <>
struct LaneVector<LaneSet::kAvx512> {
  typedef double type __attribute__((vector_size(64)));
};

namespace {

// Load, store, broadcast and lane-wise choice for V: double, or a GCC vector of
// doubles. Comparisons of V give the mask that Select takes (bool for a double).
template <class Vec>
struct LaneOps {
  using V = Vec;
  static constexpr int kWidth = static_cast<int>(sizeof(V) / sizeof(double));
  static V Load(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void Store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
  static V Splat(double x) { return V{} + x; }
  template <class Mask>
  static V Select(Mask m, V a, V b) {
    return m ? a : b;
  }
};

// The bits of V as unsigned integers of the same width, lane by lane.
template <class V>
struct BitsOf {
  typedef unsigned long long type __attribute__((vector_size(sizeof(V))));
};
template <>
struct BitsOf<double> {
  using type = unsigned long long;
};

// x, x², x⁴, x⁸ and x¹⁶: the powers Estrin's scheme takes for up to 32 terms.
template <class V>
struct SquarePowers {
  V p[5];
};
template <class V>
inline SquarePowers<V> SquarePowersOf(V x) {
  SquarePowers<V> w;
  w.p[0] = x;
  w.p[1] = x * x;
  w.p[2] = w.p[1] * w.p[1];
  w.p[3] = w.p[2] * w.p[2];
  w.p[4] = w.p[3] * w.p[3];
  return w;
}

// Σ c[B + n]·xⁿ for n < Count by Estrin's scheme: the lower terms up to a power of
// two plus that power of x times the rest, so that Count terms take ⌈log₂ Count⌉
// levels of multiply-adds.
template <int B, int Count, class V, class C, int N>
inline V Estrin(const C (&c)[N], const SquarePowers<V>& x) {
  static_assert(B + Count <= N && Count <= 32);
  if constexpr (Count == 1) {
    return V{} + c[B];
  } else {
    constexpr int kHalf = static_cast<int>(std::bit_floor(static_cast<unsigned>(Count - 1)));
    return Estrin<B, kHalf>(c, x) + x.p[std::countr_zero(static_cast<unsigned>(kHalf))] *
                                        Estrin<B + kHalf, Count - kHalf>(c, x);
  }
}
template <class V, class C, int N>
inline V Estrin(const C (&c)[N], V x) {
  return Estrin<0, N>(c, SquarePowersOf(x));
}

// A sine and its cosine, lane by lane.
template <class V>
struct SinCosOf {
  V s, c;
};

// Sine and cosine of q·π/2 + r for |r| ≤ π/4 (and a little more), true to about an
// ulp: polynomials to the 13th and 14th power, and the quadrant q mod 4 from
// the low bits of `biased` = q + 1.5·2^52.
template <class Ops>
inline SinCosOf<typename Ops::V> SinCosInQuadrant(typename Ops::V r, typename Ops::V biased) {
  using V = typename Ops::V;
  using Bits = typename BitsOf<V>::type;
  // sin r = r + r·y·S(y), cos r = 1 − y/2 + y²·C(y), y = r²: S and C the Chebyshev
  // fits of degree 5 (mpmath's chebyfit on [0, (π/4)²]), within 1e-17 before rounding.
  constexpr double kSine[6] = {-0.16666666666666666,    0.008333333333330948,
                               -0.00019841269836758528, 2.7557316102528646e-06,
                               -2.5051131840044124e-08, 1.5918128937554457e-10};
  constexpr double kCosine[6] = {0.041666666666666664,   -0.0013888888888887398,
                                 2.480158729876566e-05,  -2.7557317271714906e-07,
                                 2.0876146265300598e-09, -1.138263220199036e-11};
  const SquarePowers<V> y = SquarePowersOf(r * r);
  const V sr = r + (r * y.p[0]) * Estrin<0, 6>(kSine, y);
  const V cr = (Ops::Splat(1) - Ops::Splat(0.5) * y.p[0]) + y.p[1] * Estrin<0, 6>(kCosine, y);
  // Odd quadrants swap the two; the sine is negative in quadrants 2 and 3, the
  // cosine in 1 and 2 (bit 1 of q and of q + 1, moved to the sign bit).
  const Bits quadrant = std::bit_cast<Bits>(biased);
  const auto odd = (quadrant & 1) != 0;
  const V a = Ops::Select(odd, cr, sr);
  const V b = Ops::Select(odd, sr, cr);
  const Bits sinSign = (quadrant & 2) << 62;
  const Bits cosSign = ((quadrant + 1) & 2) << 62;
  return {std::bit_cast<V>(std::bit_cast<Bits>(a) ^ sinSign),
          std::bit_cast<V>(std::bit_cast<Bits>(b) ^ cosSign)};
}

// Sine and cosine of x radians (|x| < 2^20): x less the nearest multiple q of π/2
// (π/2 in three parts, so that the rest is exact).
template <class Ops>
inline SinCosOf<typename Ops::V> SinCos(typename Ops::V x) {
  using V = typename Ops::V;
  const V round = Ops::Splat(6755399441055744.0);  // 1.5 · 2^52: adding it rounds to integers
  const V biased = x * Ops::Splat(0.6366197723675814) + round;
  const V q = biased - round;
  const V r = ((x - q * Ops::Splat(1.5707963267341256)) - q * Ops::Splat(6.077100506303966e-11)) -
              q * Ops::Splat(2.0222662487959506e-21);
  return SinCosInQuadrant<Ops>(r, biased);
}

// Sine and cosine of x/ρ for x in degrees of the program's circle (|x| < 2^20):
// x less the nearest multiple q of 90° (exact), then in radians, where q quarter
// turns of the program exceed q true ones by q·(90/ρ − π/2).
template <class Ops>
inline SinCosOf<typename Ops::V> SinCosDegrees(typename Ops::V x) {
  using V = typename Ops::V;
  const V round = Ops::Splat(6755399441055744.0);
  const V biased = x * Ops::Splat(1.0 / 90) + round;
  const V q = biased - round;
  const V rest = x - q * Ops::Splat(90);
  const V r = rest * Ops::Splat(1 / astro::kForecastUnits.degreesPerRadian) +
              q * Ops::Splat(5.103493026414562e-12);
  return SinCosInQuadrant<Ops>(r, biased);
}

// The cosine of a small angle (|x| ≤ 0.35 rad: an inclination), by its Taylor series
// to the 12th power, exact to the last bit there.
template <class V>
inline V SmallCos(V x) {
  constexpr double kCosine[7] = {1.0,         -1.0 / 2,       1.0 / 24,       -1.0 / 720,
                                 1.0 / 40320, -1.0 / 3628800, 1.0 / 479001600};
  return Estrin(kCosine, x * x);
}

// √(1 − x) for 0 ≤ x ≤ 0.07 (x = e², e ≤ 0.26) by its binomial series to the 12th
// power, whose coefficients are exact binary fractions; the rest is below 2e-18.
template <class V>
inline V RootOfOneLess(V x) {
  constexpr double kRoot[13] = {1.0,
                                -1.0 / 2,
                                -1.0 / 8,
                                -1.0 / 16,
                                -5.0 / 128,
                                -7.0 / 256,
                                -21.0 / 1024,
                                -33.0 / 2048,
                                -429.0 / 32768,
                                -715.0 / 65536,
                                -2431.0 / 262144,
                                -4199.0 / 524288,
                                -29393.0 / 4194304};
  return Estrin(kRoot, x);
}

// The angle of the direction (x, y), atan2(y, x), true to about an ulp, with `turn`
// added where it is below 0: the octant by the signs and the order of |x| and |y|,
// past π/8 turned back by π/4 (one quotient either way), then a polynomial on
// |t| ≤ tan(π/8).
template <class Ops>
inline typename Ops::V AngleOf(typename Ops::V y, typename Ops::V x, typename Ops::V turn) {
  using V = typename Ops::V;
  constexpr double kQuarterPi = 0.7853981633974483;
  // (atan t − t)/t³ as a polynomial in t² on t ≤ tan(π/8): the Chebyshev fit of
  // degree 10 (mpmath's chebyfit of (atan √y/√y − 1)/y on [0, tan²(π/8)]); the arc
  // tangent is then within 4e-17 of the truth before rounding.
  constexpr double kArcTangent[11] = {
      -0.3333333333333333,  0.1999999999999552,  -0.14285714284666542, 0.11111111015256361,
      -0.09090904578123903, 0.07692183190826087, -0.06664511447381948, 0.0585814891280221,
      -0.0508544973794026,  0.03923165829558719, -0.01917688711906226};
  const V zero = Ops::Splat(0);
  using Bits = typename BitsOf<V>::type;
  const Bits magnitude = Bits{} + 0x7fffffffffffffffULL;  // all but the sign bit
  const V ax = std::bit_cast<V>(std::bit_cast<Bits>(x) & magnitude);
  const V ay = std::bit_cast<V>(std::bit_cast<Bits>(y) & magnitude);
  const auto steep = ay > ax;
  const V num = Ops::Select(steep, ax, ay);
  const V den = Ops::Select(steep, ay, ax);
  const auto turned = num > den * Ops::Splat(0.41421356237309503);  // tan(π/8)
  const V t = Ops::Select(turned, num - den, num) / Ops::Select(turned, num + den, den);
  const V t2 = t * t;
  V angle = t + (t * t2) * Estrin(kArcTangent, t2);
  angle = Ops::Select(turned, angle + Ops::Splat(kQuarterPi), angle);
  angle = Ops::Select(steep, Ops::Splat(2 * kQuarterPi) - angle, angle);
  angle = Ops::Select(x < zero, Ops::Splat(4 * kQuarterPi) - angle, angle);
  return Ops::Select(y < zero, turn - angle, angle);
}

// The kernel. `Ops` is LaneOps of the vector type V of W lanes; K vectors cover the
// eight planets (K · W = 8).
//
// Kepler's equation takes six rounds of E ← M + e·ρ·sin(E/ρ). With m = M/ρ, each
// round's sine is sin(m + e·s) of the previous round's sine s: a polynomial in s
// whose coefficients, the Taylor coefficients of sine and cosine at m times eⁿ/n!,
// are formed once; e·s ≤ 0.26 rad, so 12 terms are within an ulp (Pluto). From
// sin E and cos E the true anomaly v, u = v + (L − M − node), the heliocentric
// direction and the geocentric one follow by products, up to one arc tangent.
//
// The program's circle is 2 × 3.1415926536, a little more than a true turn, and
// the term-by-term formulas wrap v, the heliocentric longitude and l by it before
// taking their sines: where they would wrap, the same small turn is added here.
template <class Ops>
inline void PlanetKernel(const PlanetInput& in, double out[kPlanetLanes]) {
  using V = typename Ops::V;
  constexpr int W = Ops::kWidth;
  constexpr int K = kPlanetLanes / W;
  constexpr int kTerms = 12;
  constexpr double kPiValue = astro::kForecastUnits.pi;
  constexpr double kRhoValue = astro::kForecastUnits.degreesPerRadian;
  constexpr double kTurnExcess = 2 * kPiValue - 6.283185307179586;
  const V rho = Ops::Splat(kRhoValue);
  const V perDegree = Ops::Splat(1 / kRhoValue);  // radians; within an ulp of x / ρ
  const V zero = Ops::Splat(0);
  const V one = Ops::Splat(1);
  const V full = Ops::Splat(360);
  const V twoPi = Ops::Splat(2 * kPiValue);
  const V excess = Ops::Splat(kTurnExcess);

  const V sunL = Ops::Splat(in.sunLongitude);
  V e[K], sinTerm[K][kTerms], cosTerm[K][kTerms], s[K], root[K];
  SinCosOf<V> perihelion[K], turnedPerihelion[K], fromSun[K];
  V nodeDegrees[K], nodeSin[K], nodeCosI[K], fromSunCosI[K], fromSunSinI[K];
  for (int k = 0; k < K; ++k) {
    e[k] = Ops::Load(in.e + k * W);
    // The angles that do not depend on Kepler's equation, taken first.
    const V node = Ops::Load(in.node + k * W);
    perihelion[k] = SinCosDegrees<Ops>(Ops::Load(in.L + k * W) - Ops::Load(in.M + k * W) - node);
    turnedPerihelion[k] = {perihelion[k].s + excess * perihelion[k].c,
                           perihelion[k].c - excess * perihelion[k].s};
    const SinCosOf<V> ofNode = SinCosDegrees<Ops>(node);
    fromSun[k] = SinCosDegrees<Ops>(node - sunL);
    const V cosI = SmallCos(Ops::Load(in.i + k * W) * perDegree);
    nodeDegrees[k] = node;
    nodeSin[k] = ofNode.s;
    nodeCosI[k] = ofNode.c * cosI;
    fromSunCosI[k] = fromSun[k].c * cosI;
    fromSunSinI[k] = fromSun[k].s * cosI;
    root[k] = RootOfOneLess(e[k] * e[k]);
    const SinCosOf<V> mean = SinCosDegrees<Ops>(Ops::Load(in.M + k * W));
    const V derivative[4] = {mean.s, mean.c, -mean.s, -mean.c};
    // eⁿ/n!, the powers by halves so that none waits for a long chain of products.
    V power[kTerms];
    power[0] = one;
    power[1] = e[k];
    for (int n = 2; n < kTerms; ++n) power[n] = power[n / 2] * power[n - n / 2];
    double inverseFactorial = 1;
    for (int n = 0; n < kTerms; ++n) {
      inverseFactorial /= n > 0 ? n : 1;
      const V scale = power[n] * Ops::Splat(inverseFactorial);
      sinTerm[k][n] = derivative[n % 4] * scale;
      cosTerm[k][n] = derivative[(n + 1) % 4] * scale;
    }
    s[k] = mean.s;
  }
  // Kepler's equation: s = sin(E/ρ) after rounds 1 to 5; round 6 gives sin and cos.
  V cosE[K];
  for (int round = 1; round <= 6; ++round) {
    for (int k = 0; k < K; ++k) {
      const SquarePowers<V> powers = SquarePowersOf(s[k]);
      cosE[k] = Estrin<0, kTerms>(cosTerm[k], powers);
      s[k] = Estrin<0, kTerms>(sinTerm[k], powers);
    }
  }

  const V sunR = Ops::Splat(in.sunRadius);
  for (int k = 0; k < K; ++k) {
    // (cos v, sin v) = (cos E − e, √(1 − e²)·sin E) / d, d = 1 − e·cos E, and the
    // radius vector r = a·d + Δr. Everything below carries the factor d > 0, which
    // the final arc tangent does not see.
    const V sinE = s[k];
    const V d = one - e[k] * cosE[k];
    const V cv = cosE[k] - e[k];
    const V sv = root[k] * sinE;
    const V r = Ops::Load(in.a + k * W) * d + Ops::Load(in.deltaR + k * W);
    // u = v + (L − M − node); v below 0 has been wrapped by the program's turn, and
    // so u is turned by the turn's excess over a true one.
    const auto vBelow = sinE < zero;
    const V pc = Ops::Select(vBelow, turnedPerihelion[k].c, perihelion[k].c);
    const V ps = Ops::Select(vBelow, turnedPerihelion[k].s, perihelion[k].s);
    const V cu = cv * pc - sv * ps;
    const V su = sv * pc + cv * ps;
    // The heliocentric direction from the node is (cos u, sin u·cos i) times cos β.
    // Its angle is wrapped below 0, and l = node + angle is dropped by 360° past
    // 360° − node: for a node within (0°, 360°) by the sign of the sine of the angle
    // less 360° − node; a node below never drops, one above always. The excess of
    // the two turns rotates what follows.
    const auto below = su < zero;
    const auto past = su * nodeCosI[k] + cu * nodeSin[k] > zero;
    const V wrapped = Ops::Select(below, excess, zero);
    const V droppedWithin = Ops::Select(nodeSin[k] > zero, Ops::Select(below & past, excess, zero),
                                        Ops::Select(below | past, excess, zero));
    const V dropped = Ops::Select(nodeDegrees[k] > full, excess,
                                  Ops::Select(nodeDegrees[k] > zero, droppedWithin, zero));
    const V turnL = wrapped - dropped;
    // Turned by node − the Sun's longitude, then by the turns, the Sun added.
    const V xs = r * (cu * fromSun[k].c - su * fromSunSinI[k]);
    const V ys = r * (su * fromSunCosI[k] + cu * fromSun[k].s);
    const V x = (xs - turnL * ys) + sunR * d;
    const V y = ys + turnL * xs;
    const V geo = AngleOf<Ops>(y, x, twoPi);
    V lambda = rho * geo + Ops::Load(in.deltaL + k * W) + sunL;
    lambda = lambda + Ops::Load(in.final + k * W);
    lambda = Ops::Select(lambda > full, lambda - full, lambda);
    Ops::Store(out + k * W, lambda);
  }
}

}  // namespace

template <LaneSet set>
void PlanetLanes(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetKernel<LaneOps<typename LaneVector<set>::type>>(in, out);
}

}  // namespace forecast::lanes
