// ComputePositionsAt, written once for lanes of any width: the same formulas as
// ComputePositionsReference in another order. The mean arguments go side by side
// through the lanes, the sines and cosines of a few angles are taken at once and
// every other one is formed from them by the angle-sum rules, the series are summed
// by the generated code, and the eight planets go side by side through Kepler's
// equation and the geocentric step (ephemeris_lane_kernel.h). The calculation is a
// chain in which each step waits for the one before; what does not wait for Kepler's
// equation (the series' tables with phases, the Sun, the Moon, the orbits' angles)
// is written between its rounds, where it fills their wait. The results agree with
// the reference to about 1e-11°; the Moon's node and the sidereal time to the bit.
//
// A lane set differs only by its vector type (lanes::LaneVector) and by the
// instruction set its file is built for. The helpers have internal linkage, so code
// built for one instruction set is never shared with another.
#pragma once

#include <cmath>
#include <utility>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris_lane_kernel.h"
#include "astro/ephemeris/ephemeris_theory.h"
#include "astro/ephemeris/perturbation_series_lanes.h"
#include "astro/ephemeris/positions_lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace forecast {
namespace {

// Lane-wise floor, by the instruction set's rounding where the file is built for it.
template <class V>
inline V FloorLanes(V x) {
  if constexpr (sizeof(V) == sizeof(double)) {
    return std::floor(x);
  } else {
#if defined(__AVX512F__)
    if constexpr (sizeof(V) == 64) return _mm512_floor_pd(x);
#endif
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32) return _mm256_floor_pd(x);
#endif
    for (std::size_t k = 0; k < sizeof(V) / sizeof(double); ++k) x[k] = std::floor(x[k]);
    return x;
  }
}

template <class Vec>
struct PositionOps : lanes::LaneOps<Vec> {
  static Vec Floor(Vec x) { return FloorLanes(x); }
  // Lanes j, j + 1, … of numbers just formed one by one, put together in registers:
  // a vector load of scalar stores would wait for the stores to reach the cache.
  static Vec Gather(const double* p, int j) {
    return GatherOf(p + j, std::make_index_sequence<sizeof(Vec) / sizeof(double)>{});
  }
  template <std::size_t... k>
  static Vec GatherOf(const double* p, std::index_sequence<k...>) {
    if constexpr (sizeof(Vec) == sizeof(double)) {
      return p[0];
    } else {
      return Vec{p[k]...};
    }
  }
};

// The mean arguments formed side by side, in this order (the last lane repeats G).
enum ArgumentLane : int {
  kLaneSunLongitude,
  kLaneSunAnomaly,
  kLaneMoonLongitude,
  kLaneMoonAnomaly,
  kLaneMoonElongation,
  kLaneMoonNode,  // the lanes before this one are also reduced by turns
  kLaneMoonLatitude,
  kLaneM1,
  kLaneM2,
  kLaneM4,
  kLaneM5,
  kLaneP,
  kLaneQ,
  kLaneS,
  kLaneG,
};
inline constexpr int kArgumentLanes = 16;
inline constexpr MeanArgument kLaneArguments[kArgumentLanes] = {
    kSunMeanLongitude, kSunMeanAnomaly, kMoonMeanLongitude, kMoonMeanAnomaly,
    kMoonElongation,   kMoonNode,       kMoonLatitude,      kMercuryAnomaly,
    kVenusAnomaly,     kMarsAnomaly,    kJupiterAnomaly,    kArgumentP,
    kArgumentQ,        kArgumentS,      kArgumentG,         kArgumentG};

// The rows' columns, lane by lane; node: 1 in the lane of the Moon's node.
struct ArgumentColumns {
  double rate[kArgumentLanes], c0[kArgumentLanes], sign[kArgumentLanes], c2[kArgumentLanes],
      c3[kArgumentLanes], twice[kArgumentLanes], node[kArgumentLanes];
};
inline constexpr ArgumentColumns kArgumentColumns = [] {
  ArgumentColumns c{};
  for (int j = 0; j < kArgumentLanes; ++j) {
    const MeanArgument& a = kLaneArguments[j];
    c.rate[j] = a.rate;
    c.c0[j] = a.c0;
    c.sign[j] = a.sign;
    c.c2[j] = a.c2;
    c.c3[j] = a.c3;
    c.twice[j] = a.timesTwice ? 1 : 0;
    c.node[j] = j == kLaneMoonNode ? 1 : 0;
  }
  return c;
}();

// The mean-argument lane of each base angle of the series (SeriesBaseAngle order).
inline constexpr int kBaseLane[kSeriesBaseAngles] = {
    kLaneP, kLaneQ, kLaneS, kLaneG, kLaneSunAnomaly, kLaneM1, kLaneM2, kLaneM4, kLaneM5};

// Each lane base as first · its multiple + second · its multiple, the two base angles
// by their mean-argument lanes (a lane base of one angle has a second multiple 0).
struct LaneBaseParts {
  long long first[kSeriesLaneCapacity], second[kSeriesLaneCapacity];
  double firstMultiple[kSeriesLaneCapacity], secondMultiple[kSeriesLaneCapacity];
};
inline constexpr LaneBaseParts kLaneBaseParts = [] {
  LaneBaseParts p{};
  for (int b = 0; b < kSeriesLaneCapacity; ++b) {
    int parts = 0;
    for (int i = 0; i < kSeriesBaseAngles; ++i) {
      const int m = kSeriesLaneMultiples[b][i];
      if (m == 0) continue;
      if (parts == 0) {
        p.first[b] = kBaseLane[i];
        p.firstMultiple[b] = m;
        p.second[b] = kBaseLane[i];
      } else {
        p.second[b] = kBaseLane[i];
        p.secondMultiple[b] = m;
      }
      ++parts;
    }
    if (parts > 2) throw "a lane base of more than two base angles";
  }
  return p;
}();

// Lane bases J to J + 7 from the sixteen mean arguments (radians): two lanes picked
// from the sixteen and combined, lane by lane.
template <class Ops, int J, std::size_t... k>
inline typename Ops::V LaneBaseAngles(const double* radians, std::index_sequence<k...>) {
  using V = typename Ops::V;
  const V low = Ops::Load(radians);
  const V high = Ops::Load(radians + 8);
  const V first = __builtin_shufflevector(low, high, kLaneBaseParts.first[J + k]...);
  const V second = __builtin_shufflevector(low, high, kLaneBaseParts.second[J + k]...);
  return first * Ops::Load(kLaneBaseParts.firstMultiple + J) +
         RoundedAlone(second * Ops::Load(kLaneBaseParts.secondMultiple + J));
}

// The planets' mean elements, lane k − 1 for planet k.
struct ElementColumns {
  double L[4][lanes::kPlanetLanes], M[3][lanes::kPlanetLanes], a[lanes::kPlanetLanes],
      e[4][lanes::kPlanetLanes], i[4][lanes::kPlanetLanes], node[4][lanes::kPlanetLanes];
};
inline constexpr ElementColumns kElementColumns = [] {
  ElementColumns c{};
  for (int lane = 0; lane < lanes::kPlanetLanes; ++lane) {
    const Elements& el = kElementTable[static_cast<std::size_t>(lane + kMercury)];
    for (std::size_t p = 0; p < 4; ++p) {
      c.L[p][lane] = el.L[p];
      c.e[p][lane] = el.e[p];
      c.i[p][lane] = el.i[p];
      c.node[p][lane] = el.node[p];
      if (p < 3) c.M[p][lane] = el.M[p];
    }
    c.a[lane] = el.a;
  }
  return c;
}();

// 1 in Pluto's lane.
inline constexpr double kPlutoLane[lanes::kPlanetLanes] = {0, 0, 0, 0, 0, 0, 0, 1};

// A sine and cosine pair, and the pair of a sum or difference of two angles.
struct SinCos {
  double s = 0;
  double c = 0;
};
inline SinCos Plus(SinCos a, SinCos b) {
  return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}
inline SinCos Minus(SinCos a, SinCos b) {
  return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s};
}
inline SinCos Twice(SinCos a) {
  return {2 * a.c * a.s, 2 * a.c * a.c - 1};
}

// Sine and cosine of a small angle (|x| < 0.05 rad: the Sun's equation of the
// centre) by their series, exact to the last bit there.
inline SinCos SmallSinCos(double x) {
  const double x2 = x * x;
  return {
      x * (1 + x2 * (-1.0 / 6 +
                     x2 * (1.0 / 120 +
                           x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800)))))),
      1 + x2 * (-1.0 / 2 +
                x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800)))))};
}

// The angles whose sines and cosines are taken in one go: the series' lane bases,
// then these.
enum SetUpAngle : int {
  kAngleSunAnomaly = kSeriesLaneCapacity,  // the Sun's reduced mean anomaly / ρ
  kAngleMoonAnomaly,
  kAngleMoonElongation,
  kAngleMoonLatitude,
  kAngleVenusTerm,
  kAngleMarsTerm,      // 3M₅ − 8M₄ + 4M
  kAngleSunLongitude,  // the Sun's mean longitude, reduced, / ρ
  kAngleCount
};

template <class Ops>
inline PositionSet PositionsKernel(double julianDay, int year) {
  using V = typename Ops::V;
  constexpr int W = Ops::kWidth;
  constexpr double rho = astro::kForecastUnits.degreesPerRadian;
  constexpr double perDegree = 1 / rho;  // radians; within an ulp of x / ρ
  const double t = CenturiesSince1900(julianDay);
  const double t2 = t * t;
  PositionSet result;

  // The mean arguments: the first six reduced by turns (r, degrees; the node first
  // raised by a turn when negative), and all of them as formed, in radians.
  alignas(64) double r[kArgumentLanes];
  alignas(64) double radians[kArgumentLanes];
  {
    const ArgumentColumns& c = kArgumentColumns;
    for (int j = 0; j < kArgumentLanes; j += W) {
      const V x =
          MeanArgumentOf<Ops>(Ops::Load(c.rate + j), Ops::Load(c.c0 + j), Ops::Load(c.sign + j),
                              Ops::Load(c.c2 + j), Ops::Load(c.c3 + j), Ops::Load(c.twice + j), t);
      const V raised = ((Ops::Load(c.node + j) > 0) & (x < 0)) ? x + 360 : x;
      if (j <= kLaneMoonNode) Ops::Store(r + j, TurnFraction<Ops>(raised));
      Ops::Store(radians + j, x * perDegree);
    }
  }

  double base[kSeriesBaseAngles];
  base[kBaseM] = radians[kLaneSunAnomaly];
  base[kBaseM1] = radians[kLaneM1];
  base[kBaseM2] = radians[kLaneM2];
  base[kBaseM4] = radians[kLaneM4];
  base[kBaseM5] = radians[kLaneM5];
  base[kBaseP] = radians[kLaneP];
  base[kBaseQ] = radians[kLaneQ];
  base[kBaseS] = radians[kLaneS];
  base[kBaseG] = radians[kLaneG];
  constexpr int kAngleSlots = (kAngleCount + W - 1) / W * W;
  alignas(64) double angle[kAngleSlots < 24 ? 24 : kAngleSlots] = {};
  if constexpr (W != 8) SeriesLaneAngles(base, angle);  // eight lanes form them below
  angle[kAngleSunAnomaly] = r[kLaneSunAnomaly] * perDegree;
  angle[kAngleMoonAnomaly] = r[kLaneMoonAnomaly] * perDegree;
  angle[kAngleMoonElongation] = r[kLaneMoonElongation] * perDegree;
  angle[kAngleMoonLatitude] = radians[kLaneMoonLatitude];
  angle[kAngleVenusTerm] = VenusLongPeriodArgument(t);
  angle[kAngleMarsTerm] = 3 * base[kBaseM5] - 8 * base[kBaseM4] + 4 * base[kBaseM];
  angle[kAngleSunLongitude] = r[kLaneSunLongitude] * perDegree;

  alignas(64) double sine[kAngleSlots];
  alignas(64) double cosine[kAngleSlots];
  for (int j = 0; j < kAngleSlots; j += W) {
    V x;
    if constexpr (W == 8) {
      // The lane bases straight from the mean arguments' registers; the rest gathered.
      if (j == 0) {
        x = LaneBaseAngles<Ops, 0>(radians, std::make_index_sequence<8>{});
      } else if (j == 8) {
        x = LaneBaseAngles<Ops, 8>(radians, std::make_index_sequence<8>{});
      } else {
        x = Ops::Gather(angle, j);
      }
    } else {
      x = Ops::Gather(angle, j);
    }
    const lanes::SinCosOf<V> sc = lanes::SinCos<Ops>(x);
    Ops::Store(sine + j, sc.s);
    Ops::Store(cosine + j, sc.c);
  }

  // The planets' elements that the perturbations leave as they are (PlanetLongitude),
  // formed before the series: the eccentricity before its correction (K = A − B/e
  // takes it), the inclination and the node.
  constexpr int K = lanes::kPlanetLanes / W;
  const ElementColumns& el = kElementColumns;
  const V tv = Ops::Splat(t);
  const V t2v = Ops::Splat(t2);
  lanes::PlanetValues<V> p[K];
  V inverseE[K];
  for (int k = 0; k < K; ++k) {
    auto column = [&](const double* c) { return Ops::Load(c + k * W); };
    p[k].e = CubicOf(column(el.e[0]), column(el.e[1]), column(el.e[2]), column(el.e[3]), tv);
    inverseE[k] = Ops::Splat(1) / p[k].e;
    p[k].i = CubicOf(column(el.i[0]), column(el.i[1]), column(el.i[2]), column(el.i[3]), tv);
    p[k].node =
        CubicOf(column(el.node[0]), column(el.node[1]), column(el.node[2]), column(el.node[3]), tv);
  }
  const PlutoOrbit pluto = PlutoMeanOrbitOf(julianDay);

  // The perturbations (ApplyPerturbations), lane k − 1 for planet k: A and B of the
  // mean elements of Jupiter to Neptune, the corrections of e, the long-period terms
  // of Venus and Mars.
  static_assert(kPlanetSumLanes == lanes::kPlanetLanes);
  PlanetLaneSums sums;
  SumSeriesGroups<V>(sine, cosine, t / 5 + 0.1, sums);
  double longPeriod[lanes::kPlanetLanes] = {};
  longPeriod[kVenus - 1] = VenusLongPeriodTerm(sine[kAngleVenusTerm]);
  longPeriod[kMars - 1] = MarsLongPeriodTerm(sine[kAngleMarsTerm], cosine[kAngleMarsTerm]);

  // The mean longitude and anomaly with the perturbations, reduced by turns (the
  // reference's operations in its order), and the corrected eccentricity; where a
  // lane has no correction it adds 0, which leaves the number as it is. Pluto's lane
  // takes its mean orbit. Then Kepler's equation, round by round, with the work that
  // does not wait for it in between.
  lanes::OrbitAngles<V> orbit[K];
  lanes::KeplerRounds<Ops> kepler[K];
  for (int k = 0; k < K; ++k) {
    const int j = k * W;
    auto column = [&](const double* c) { return Ops::Load(c + j); };
    auto gathered = [&](const double* c) { return Ops::Gather(c, j); };
    const V A = column(sums.A);
    const V K0 = A - column(sums.B) * inverseE[k];
    const V extra = gathered(longPeriod);
    const V L0 = column(el.L[0]) + (A + extra);
    const V M0 = column(el.M[0]) + (K0 + extra);
    const V L = TurnFraction<Ops>(L0 + RoundedAlone(column(el.L[1]) * tv) + column(el.L[2]) * t2v +
                                  column(el.L[3]) * t2v * tv);
    const V M = TurnFraction<Ops>(M0 + RoundedAlone(column(el.M[1]) * tv) + column(el.M[2]) * t2v);
    const auto plutoLane = column(kPlutoLane) > 0;
    p[k].L = Ops::Select(plutoLane, Ops::Splat(pluto.L), L);
    p[k].M = Ops::Select(plutoLane, Ops::Splat(pluto.M), M);
    p[k].e = p[k].e + column(sums.deltaE);
    kepler[k].Start(p[k].M, p[k].e);
  }
  auto round = [&]() __attribute__((always_inline)) {
    for (int k = 0; k < K; ++k) kepler[k].Round();
  };
  // The tables that only the end takes (ΔL and Δr of Mercury, Venus and Mars with
  // eight lanes), while Kepler's equation starts.
  SumPhasedSeries<V>(base, sums);
  round();
  round();
  for (int k = 0; k < K; ++k) lanes::OrbitAnglesOf<Ops>(p[k], orbit[k]);

  // The Sun (ComputeSun).
  auto pair = [&](int k) { return SinCos{sine[k], cosine[k]}; };
  const SinCos m1 = pair(kAngleSunAnomaly);
  const SinCos m2 = Twice(m1);
  const double sin3M = 2 * m1.c * m2.s - m1.s;
  const double sunE = SunEccentricity(t, t2);
  const double eq = SunEquationOfCentre(t, t2, m1.s, m2.s, sin3M);
  const double sunLongitude = r[kLaneSunLongitude] + eq;
  const SinCos ofEquation = SmallSinCos(eq * perDegree);
  const SinCos v = Plus(m1, ofEquation);  // the true anomaly
  const SinCos ofSunLongitude = Plus(pair(kAngleSunLongitude), ofEquation);
  const double sunRadius = SunRadiusVector(sunE, v.c);
  result.longitude[kSun] = sunLongitude;
  round();
  const V sunL = Ops::Splat(sunLongitude);
  for (int k = 0; k < K; ++k) {
    lanes::SunAnglesOf<Ops>({Ops::Splat(ofSunLongitude.s), Ops::Splat(ofSunLongitude.c)}, orbit[k]);
  }

  // The Moon (MoonLongitude).
  {
    const SinCos am = pair(kAngleMoonAnomaly);
    const SinCos ad = pair(kAngleMoonElongation);
    const SinCos af = pair(kAngleMoonLatitude);
    const SinCos d2 = Twice(ad);
    const SinCos d2m = Minus(d2, am);
    const MoonSines ms = {am.s,
                          d2m.s,
                          d2.s,
                          Twice(am).s,
                          v.s,
                          Twice(af).s,
                          Minus(d2, Twice(am)).s,
                          Minus(d2m, v).s,
                          Plus(d2, am).s,
                          Minus(d2, v).s,
                          Minus(am, v).s,
                          ad.s,
                          Plus(v, am).s};
    round();
    result.longitude[kMoon] =
        astro::TurnFraction360(MoonLongitudeSum(t, r[kLaneMoonLongitude], ms));
  }
  result.moonNode = r[kLaneMoonNode];
  result.siderealTime0h = SiderealTime(t);
  result.plutoDecade = PlutoDecadeDigits(year);
  round();

  // What the planets take at the end: ΔL and Δr of Mercury, Venus, Mars, Uranus and
  // Neptune, the corrections of the semimajor axes, Pluto's decade correction.
  double final[lanes::kPlanetLanes] = {};
  final[kPluto - 1] = PlutoDecadeCorrectionOf(result.plutoDecade, year);
  for (int k = 0; k < K; ++k) {
    const int j = k * W;
    p[k].a = Ops::Load(el.a + j) + Ops::Load(sums.deltaA + j);
    p[k].deltaL = Ops::Load(sums.deltaL + j);
    p[k].deltaR = Ops::Load(sums.deltaR + j);
    p[k].final = Ops::Gather(final, j);
  }
  round();

  const V sunR = Ops::Splat(sunRadius);
  for (int k = 0; k < K; ++k) {
    alignas(64) double longitude[W];
    Ops::Store(longitude, lanes::GeocentricLongitude<Ops>(p[k], orbit[k], kepler[k].E, sunL, sunR));
    for (int n = 0; n < W; ++n) result.longitude[kMercury + k * W + n] = longitude[n];
  }
  return result;
}

}  // namespace

template <lanes::LaneSet set>
PositionSet PositionsInLanes(double julianDay, int year) {
  return PositionsKernel<PositionOps<typename lanes::LaneVector<set>::type>>(julianDay, year);
}

template <lanes::LaneSet set>
void EvaluateAllSeries(const SeriesBase& base, PlanetLaneSums& sums) {
  SumAllSeries<typename lanes::LaneVector<set>::type>(base.angle, base.sin, base.cos, base.nu,
                                                      sums);
}

}  // namespace forecast
