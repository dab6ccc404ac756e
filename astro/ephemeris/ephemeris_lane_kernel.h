// The planets' step of the ephemeris, Mercury to Pluto side by side: Kepler's
// equation, the heliocentric ecliptic position and the geocentric longitude, written
// once for lanes of any width, and the sines and cosines of the base angles. The
// arithmetic is that of GCC's vector extensions, so that the same code serves a
// plain double and vectors of four or eight; a lane set differs only by its vector
// type and by the instruction set its file is built for. The helpers have internal
// linkage, so code built for one instruction set is never shared with another.
#pragma once

#include <bit>

#include "astro/ephemeris/ephemeris_lanes.h"
#include "astro/units.h"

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
// past π/8 turned back by π/4, then a polynomial on |t| ≤ tan(π/8). The octant's
// offset and sign are formed beside the quotient and the polynomial, so that one
// multiply-add puts them on.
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
  const V one = Ops::Splat(1);
  using Bits = typename BitsOf<V>::type;
  const Bits magnitude = Bits{} + 0x7fffffffffffffffULL;  // all but the sign bit
  const V ax = std::bit_cast<V>(std::bit_cast<Bits>(x) & magnitude);
  const V ay = std::bit_cast<V>(std::bit_cast<Bits>(y) & magnitude);
  const auto steep = ay > ax;
  const V num = Ops::Select(steep, ax, ay);
  const V den = Ops::Select(steep, ay, ax);
  // Both quotients at once; the comparison with tan(π/8) picks one.
  const V plain = num / den;
  const V turnedBack = (num - den) / (num + den);
  const auto turned = num > den * Ops::Splat(0.41421356237309503);
  const V t = Ops::Select(turned, turnedBack, plain);
  // The angle is offset + sign · atan t, octant by octant: past π/8 π/4 + atan t,
  // steep π/2 less that, x below 0 π less that, y below 0 the turn less that.
  V offset = Ops::Select(turned, Ops::Splat(kQuarterPi), zero);
  V sign = one;
  offset = Ops::Select(steep, Ops::Splat(2 * kQuarterPi) - offset, offset);
  sign = Ops::Select(steep, -sign, sign);
  offset = Ops::Select(x < zero, Ops::Splat(4 * kQuarterPi) - offset, offset);
  sign = Ops::Select(x < zero, -sign, sign);
  offset = Ops::Select(y < zero, turn - offset, offset);
  sign = Ops::Select(y < zero, -sign, sign);
  const V t2 = t * t;
  const V atan = t + (t * t2) * Estrin(kArcTangent, t2);
  return offset + sign * atan;
}

// Kepler's equation of W planets side by side, round by round, so that a caller can
// put independent work between the rounds (each round waits for the one before):
// six rounds of E ← M + e·ρ·sin(E/ρ) from the mean anomaly M (degrees) and e, and
// then the sine and cosine of E/ρ.
//
// With m = M/ρ, each round's sine is sin(m + e·s) of the previous round's sine s: a
// polynomial in s whose coefficients, the Taylor coefficients of sine and cosine at
// m times eⁿ/n!, are formed once; e·s ≤ 0.26 rad, so 12 terms are within an ulp
// (Pluto).
template <class Ops>
struct KeplerRounds {
  using V = typename Ops::V;
  static constexpr int kTerms = 12;
  static constexpr int kRounds = 6;
  V sinTerm[kTerms], cosTerm[kTerms];
  SinCosOf<V> E;  // after the rounds so far: sin and cos of E/ρ

  [[gnu::always_inline]] void Start(V M, V e) {
    E = SinCosDegrees<Ops>(M);
    const V derivative[4] = {E.s, E.c, -E.s, -E.c};
    // eⁿ/n!, the powers by halves so that none waits for a long chain of products.
    V power[kTerms];
    power[0] = Ops::Splat(1);
    power[1] = e;
    for (int n = 2; n < kTerms; ++n) power[n] = power[n / 2] * power[n - n / 2];
    double inverseFactorial = 1;
    for (int n = 0; n < kTerms; ++n) {
      inverseFactorial /= n > 0 ? n : 1;
      const V scale = power[n] * Ops::Splat(inverseFactorial);
      sinTerm[n] = derivative[n % 4] * scale;
      cosTerm[n] = derivative[(n + 1) % 4] * scale;
    }
  }
  [[gnu::always_inline]] void Round() {
    const SquarePowers<V> powers = SquarePowersOf(E.s);
    E.c = Estrin<0, kTerms>(cosTerm, powers);
    E.s = Estrin<0, kTerms>(sinTerm, powers);
  }
};

// One planet's values in each lane: mean longitude L and anomaly M (degrees,
// reduced), eccentricity e, semimajor axis a (AU), inclination i and node (degrees),
// Δr (AU, added to the radius vector), ΔL and the final correction (degrees, added
// to the geocentric longitude).
template <class V>
struct PlanetValues {
  V L, M, e, a, i, node, deltaR, deltaL, final;
};

// What the geocentric step takes from the angles that do not depend on Kepler's
// equation: the perihelion's distance from the node L − M − node (and the same
// turned by the program's turn's excess over a true one), the node, the node less
// the Sun's longitude, cos i, √(1 − e²).
template <class V>
struct OrbitAngles {
  SinCosOf<V> perihelion, turnedPerihelion, fromSun;
  V nodeSin, nodeCos, nodeCosI, fromSunCosI, fromSunSinI, root;
};

// The program's circle is 2 × 3.1415926536, a little more than a true turn, and the
// term-by-term formulas wrap angles by it before taking their sines: where they
// would wrap, the same small turn is added here.
inline constexpr double kTurnExcess = 2 * astro::kForecastUnits.pi - 6.283185307179586;

// The angles of the orbit (OrbitAngles) without the Sun's, then with it.
template <class Ops>
[[gnu::always_inline]] inline void OrbitAnglesOf(const PlanetValues<typename Ops::V>& p,
                                                 OrbitAngles<typename Ops::V>& o) {
  using V = typename Ops::V;
  const V excess = Ops::Splat(kTurnExcess);
  o.perihelion = SinCosDegrees<Ops>(p.L - p.M - p.node);
  o.turnedPerihelion = {o.perihelion.s + excess * o.perihelion.c,
                        o.perihelion.c - excess * o.perihelion.s};
  const SinCosOf<V> ofNode = SinCosDegrees<Ops>(p.node);
  const V cosI = SmallCos(p.i * Ops::Splat(1 / astro::kForecastUnits.degreesPerRadian));
  o.nodeSin = ofNode.s;
  o.nodeCos = ofNode.c;
  o.nodeCosI = ofNode.c * cosI;
  o.fromSunCosI = cosI;  // times the cosine from the Sun, below
  o.root = RootOfOneLess(p.e * p.e);
}
// The Sun's part from the sine and cosine of its longitude / ρ: the node less the
// Sun's longitude by the angle-difference rule.
template <class Ops>
[[gnu::always_inline]] inline void SunAnglesOf(SinCosOf<typename Ops::V> sun,
                                               OrbitAngles<typename Ops::V>& o) {
  o.fromSun = {o.nodeSin * sun.c - o.nodeCos * sun.s, o.nodeCos * sun.c + o.nodeSin * sun.s};
  const typename Ops::V cosI = o.fromSunCosI;
  o.fromSunCosI = o.fromSun.c * cosI;
  o.fromSunSinI = o.fromSun.s * cosI;
}

// The geocentric longitude (degrees) of W planets side by side from their values,
// the orbit's angles, sin and cos of E/ρ (KeplerRounds) and the Sun's longitude
// (degrees, not reduced) and radius vector: the true anomaly v, u = v + (L − M −
// node), the heliocentric direction and the geocentric one follow by products, up to
// one arc tangent.
template <class Ops>
[[gnu::always_inline]] inline typename Ops::V GeocentricLongitude(
    const PlanetValues<typename Ops::V>& p, const OrbitAngles<typename Ops::V>& o,
    SinCosOf<typename Ops::V> E, typename Ops::V sunL, typename Ops::V sunR) {
  using V = typename Ops::V;
  const V zero = Ops::Splat(0);
  const V one = Ops::Splat(1);
  const V full = Ops::Splat(360);
  const V excess = Ops::Splat(kTurnExcess);
  // (cos v, sin v) = (cos E − e, √(1 − e²)·sin E) / d, d = 1 − e·cos E, and the
  // radius vector r = a·d + Δr. Everything below carries the factor d > 0, which
  // the final arc tangent does not see.
  const V d = one - p.e * E.c;
  const V cv = E.c - p.e;
  const V sv = o.root * E.s;
  const V r = p.a * d + p.deltaR;
  // u = v + (L − M − node); v below 0 has been wrapped by the program's turn, and
  // so u is turned by the turn's excess over a true one.
  const auto vBelow = E.s < zero;
  const V pc = Ops::Select(vBelow, o.turnedPerihelion.c, o.perihelion.c);
  const V ps = Ops::Select(vBelow, o.turnedPerihelion.s, o.perihelion.s);
  const V cu = cv * pc - sv * ps;
  const V su = sv * pc + cv * ps;
  // The heliocentric direction from the node is (cos u, sin u·cos i) times cos β.
  // Its angle is wrapped below 0, and l = node + angle is dropped by 360° past
  // 360° − node: for a node within (0°, 360°) by the sign of the sine of the angle
  // less 360° − node; a node below never drops, one above always. The excess of
  // the two turns rotates what follows.
  const auto below = su < zero;
  const auto past = su * o.nodeCosI + cu * o.nodeSin > zero;
  const V wrapped = Ops::Select(below, excess, zero);
  const V droppedWithin = Ops::Select(o.nodeSin > zero, Ops::Select(below & past, excess, zero),
                                      Ops::Select(below | past, excess, zero));
  const V dropped =
      Ops::Select(p.node > full, excess, Ops::Select(p.node > zero, droppedWithin, zero));
  const V turnL = wrapped - dropped;
  // Turned by node − the Sun's longitude, then by the turns, the Sun added.
  const V xs = r * (cu * o.fromSun.c - su * o.fromSunSinI);
  const V ys = r * (su * o.fromSunCosI + cu * o.fromSun.s);
  const V x = (xs - turnL * ys) + sunR * d;
  const V y = ys + turnL * xs;
  const V geo = AngleOf<Ops>(y, x, Ops::Splat(2 * astro::kForecastUnits.pi));
  V lambda = Ops::Splat(astro::kForecastUnits.degreesPerRadian) * geo + p.deltaL + sunL;
  lambda = lambda + p.final;
  return Ops::Select(lambda > full, lambda - full, lambda);
}

// The planets' step. `Ops` is LaneOps of the vector type V of W lanes; K vectors
// cover the eight planets (K · W = 8).
template <class Ops>
inline void PlanetKernel(const PlanetInput& in, double out[kPlanetLanes]) {
  using V = typename Ops::V;
  constexpr int W = Ops::kWidth;
  constexpr int K = kPlanetLanes / W;
  const V sunL = Ops::Splat(in.sunLongitude);
  const SinCosOf<double> sunScalar = SinCosDegrees<LaneOps<double>>(in.sunLongitude);
  const SinCosOf<V> sun = {Ops::Splat(sunScalar.s), Ops::Splat(sunScalar.c)};
  PlanetValues<V> p[K];
  OrbitAngles<V> o[K];
  KeplerRounds<Ops> kepler[K];
  for (int k = 0; k < K; ++k) {
    auto lane = [&](const double* column) { return Ops::Load(column + k * W); };
    p[k] = {lane(in.L),    lane(in.M),      lane(in.e),      lane(in.a),    lane(in.i),
            lane(in.node), lane(in.deltaR), lane(in.deltaL), lane(in.final)};
    kepler[k].Start(p[k].M, p[k].e);
    OrbitAnglesOf<Ops>(p[k], o[k]);
    SunAnglesOf<Ops>(sun, o[k]);
  }
  for (int round = 0; round < KeplerRounds<Ops>::kRounds; ++round) {
    for (int k = 0; k < K; ++k) kepler[k].Round();
  }
  for (int k = 0; k < K; ++k) {
    Ops::Store(out + k * W,
               GeocentricLongitude<Ops>(p[k], o[k], kepler[k].E, sunL, Ops::Splat(in.sunRadius)));
  }
}

}  // namespace

template <LaneSet set>
void PlanetLanes(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetKernel<LaneOps<typename LaneVector<set>::type>>(in, out);
}

}  // namespace forecast::lanes
