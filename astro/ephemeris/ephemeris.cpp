/*
 * Computes geocentric longitudes for one instant, either term by term in ComputePositionsReference
 * or through PositionsInLanes, at a lane width picked at run time. The reference route solves the
 * Sun first, because its true anomaly feeds the Moon's series and its longitude and radius turn
 * heliocentric places into geocentric ones. It then copies the constant elements into working
 * states, perturbs those copies and solves Kepler's equation for each planet. The one mutable
 * value kept between calls is gPath, which SetEphemerisPath writes and ComputePositionsAt reads,
 * so a change of path applies to later calls throughout the process.
 */
#include "astro/ephemeris/ephemeris.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/ephemeris/ephemeris_lanes.h"
#include "astro/ephemeris/ephemeris_theory.h"
#include "astro/ephemeris/positions_lanes.h"

namespace forecast {

namespace {

// Working values of one planet during a call.
struct PlanetState {
  double L0 = 0;  // constant term of the mean longitude, corrected by the perturbations
  double M0 = 0;  // constant term of the mean anomaly, likewise
  // Filled only for Jupiter to Neptune, by PerturbMeanElements. For the others it stays 0 and
  // PlanetLongitude evaluates the eccentricity from the table instead.
  double e = 0;
  double a = 0;
  double deltaL = 0;  // degrees, added to the geocentric longitude
  double deltaR = 0;  // AU, added to the radius vector
};

// The Sun's mean anomaly (degrees, not reduced as a whole): the argument of the
// perturbations is this divided by ρ; the Sun's own is it reduced.
double SunMeanAnomalyTerms(double t) {
  return MeanArgumentDegrees(kSunMeanAnomaly, t);
}

double SunMeanLongitude(double t) {
  return astro::TurnFraction360(MeanArgumentDegrees(kSunMeanLongitude, t));
}

// The arguments of the Moon's series, degrees: mean longitude L', mean anomaly M',
// elongation D and argument of latitude F (F is not reduced).
struct MoonArguments {
  double lp, mp, d, f;
};
MoonArguments MoonArgumentsAt(double t) {
  return {astro::TurnFraction360(MeanArgumentDegrees(kMoonMeanLongitude, t)),
          astro::TurnFraction360(MeanArgumentDegrees(kMoonMeanAnomaly, t)),
          astro::TurnFraction360(MeanArgumentDegrees(kMoonElongation, t)),
          MeanArgumentDegrees(kMoonLatitude, t)};
}

// The Moon's short series; v is the Sun's true anomaly (degrees).
double MoonLongitude(double t, double v) {
  const auto [lp, mp, d, f] = MoonArgumentsAt(t);
  auto sind = [](double degrees) { return std::sin(degrees / kRho); };
  // The sines are matched to the fields of MoonSines by position alone, so this order must follow
  // the declaration there.
  const MoonSines s = {
      sind(mp),         sind(2 * d - mp), sind(2 * d),          sind(2 * mp),
      sind(v),          sind(2 * f),      sind(2 * d - 2 * mp), sind(2 * d - v - mp),
      sind(2 * d + mp), sind(2 * d - v),  sind(mp - v),         sind(d),
      sind(v + mp)};
  return astro::TurnFraction360(MoonLongitudeSum(t, lp, s));
}

double MoonNodeLongitude(double t) {
  double n = MeanArgumentDegrees(kMoonNode, t);
  // At most one turn is added, so −30 becomes 330 before the reduction.
  if (n < 0) n += 360;
  return astro::TurnFraction360(n);
}

// Corrections of Jupiter to Neptune to the mean longitude, the mean anomaly and the
// eccentricity; K = A − B/e is formed with the eccentricity before its correction.
void PerturbMeanElements(PlanetState& p, int planet, double t, const SeriesSymbols& s,
                         Series seriesA, Series seriesB, Series seriesDeltaE) {
  p.e = Cubic(kElementTable[planet].e, t);
  const double A = EvaluateSeries(seriesA, s);
  const double B = EvaluateSeries(seriesB, s);
  const double K = A - B / p.e;
  p.e += EvaluateSeries(seriesDeltaE, s) / kDeltaEUnits;
  // Longitude and anomaly take different corrections, so the perihelion direction L − M moves by A
  // − K = B/e. With A = 0.3, B = 0.01 and e = 0.05, K is 0.1 and the perihelion moves by 0.2
  // degrees.
  p.L0 += A;
  p.M0 += K;
}

// L0, M0 and a must already hold the table's constants, since the corrections are added to them; a
// second call on the same states would count them twice. Mercury, Venus and Mars are also
// corrected in the finished longitude and radius, Jupiter and Saturn only in their elements,
// Uranus and Neptune in both. Pluto is left alone.
void ApplyPerturbations(std::array<PlanetState, 9>& planets, double t, const SeriesSymbols& s) {
  planets[kMercury].deltaL = EvaluateSeries(Series::kMercuryDeltaL, s);
  planets[kMercury].deltaR = EvaluateSeries(Series::kMercuryDeltaR, s);
  planets[kVenus].deltaL = EvaluateSeries(Series::kVenusDeltaL, s);
  planets[kVenus].deltaR = EvaluateSeries(Series::kVenusDeltaR, s);
  planets[kMars].deltaL = EvaluateSeries(Series::kMarsDeltaL, s);
  planets[kMars].deltaR = EvaluateSeries(Series::kMarsDeltaR, s);

  PlanetState& jupiter = planets[kJupiter];
  PerturbMeanElements(jupiter, kJupiter, t, s, Series::kJupiterA, Series::kJupiterB,
                      Series::kJupiterDeltaE);
  // Added without the division by kDeltaAUnits that Saturn's and Neptune's series take, so the
  // scales of these series are not interchangeable.
  jupiter.a += EvaluateSeries(Series::kJupiterDeltaA, s);

  PlanetState& saturn = planets[kSaturn];
  PerturbMeanElements(saturn, kSaturn, t, s, Series::kSaturnA, Series::kSaturnB,
                      Series::kSaturnDeltaE);
  saturn.a += EvaluateSeries(Series::kSaturnDeltaA, s) / kDeltaAUnits;

  PlanetState& uranus = planets[kUranus];
  PerturbMeanElements(uranus, kUranus, t, s, Series::kUranusA, Series::kUranusB,
                      Series::kUranusDeltaE);
  uranus.a += UranusAxisTerm(std::cos(s[SeriesSymbol::kH]));
  uranus.deltaL = EvaluateSeries(Series::kUranusDeltaL, s);
  uranus.deltaR = EvaluateSeries(Series::kUranusDeltaR, s);

  PlanetState& neptune = planets[kNeptune];
  PerturbMeanElements(neptune, kNeptune, t, s, Series::kNeptuneA, Series::kNeptuneB,
                      Series::kNeptuneDeltaE);
  neptune.a += EvaluateSeries(Series::kNeptuneDeltaA, s) / kDeltaAUnits;
  neptune.deltaL = EvaluateSeries(Series::kNeptuneDeltaL, s);
  neptune.deltaR = EvaluateSeries(Series::kNeptuneDeltaR, s);

  // Long-period terms of Venus and Mars.
  const double venus = VenusLongPeriodTerm(std::sin(VenusLongPeriodArgument(t)));
  // The same amount goes to L0 and M0, here and for Mars, so the planet moves along its orbit
  // while the perihelion L − M stays where it was.
  planets[kVenus].L0 += venus;
  planets[kVenus].M0 += venus;
  const double y = 3 * s[SeriesSymbol::kM5] - 8 * s[SeriesSymbol::kM4] + 4 * s[SeriesSymbol::kM];
  const double mars = MarsLongPeriodTerm(std::sin(y), std::cos(y));
  planets[kMars].L0 += mars;
  planets[kMars].M0 += mars;
}

// Geocentric longitude of planet k from its working values and the Sun.
double PlanetLongitude(int k, const PlanetState& p, double t, double julianDay,
                       const SolarPosition& sun, double plutoCorrection) {
  const Elements& el = kElementTable[k];
  const double t2 = t * t;
  // Jupiter to Neptune must use the perturbed eccentricity; the table's cubic would drop their
  // correction.
  const double e = (k <= kMars || k == kPluto) ? Cubic(el.e, t) : p.e;

  double L = 0;
  double M = 0;
  if (k == kPluto) {
    // Pluto's L and M depend on the Julian day alone, so the L0 and M0 of its working state are
    // not read; its axis still comes from there.
    const PlutoOrbit orbit = PlutoMeanOrbit(julianDay);
    L = orbit.L;
    M = orbit.M;
  } else {
    L = astro::TurnFraction360(p.L0 + el.L[1] * t + el.L[2] * t2 + el.L[3] * t2 * t);
    M = astro::TurnFraction360(p.M0 + el.M[1] * t + el.M[2] * t2);
  }
  const double i = Cubic(el.i, t);
  const double node = Cubic(el.node, t);

  // Kepler's equation in degrees, six rounds.
  double E = M;
  // Each round shrinks the error by about the factor e, so for e = 0.2 six rounds leave roughly
  // 0.2^6, or 6e-5, of the first error. The factor kRho turns the sine term into degrees.
  // KeplerRounds in the lane kernel makes the same number of rounds, and the two routes agree only
  // while both counts match.
  for (int round = 0; round < 6; ++round) E = M + e * kRho * std::sin(E / kRho);

  const double tanHalf = std::tan(E / (2 * kRho)) * std::sqrt((1 + e) / (1 - e));
  double w = 2 * kRho * std::atan(tanHalf);
  // The arc tangent gives −180 to 180, and past aphelion it is negative. For E = 200 and e = 0.2
  // it yields about −163.6, which becomes 196.4, on the same side of the orbit as E.
  if (w < 0) w += 360;
  if (w > 360) w -= 360;

  const double r = p.a * (1 - e * std::cos(E / kRho)) + p.deltaR;
  // True anomaly plus perihelion longitude less the node: the angle from the node along the orbit.
  // It needs no reduction, as only its sine and cosine are used.
  const double u = w + L - M - node;

  const double sinU = std::sin(u / kRho);
  const double pp = sinU * std::cos(i / kRho);
  const double q = std::cos(u / kRho);
  double angle = std::atan2(pp, q);
  // The lane kernel reproduces this wrap, including the small excess of the program's turn over a
  // true one, so a change here has to be made there too.
  if (angle < 0) angle += 2 * kPi;
  double l = node + kRho * angle;
  if (l > 360) l -= 360;

  const double beta = std::asin(std::sin(i / kRho) * sinU);

  const double y = r * std::cos(beta) * std::sin((l - sun.longitude) / kRho);
  // The x axis points from the Earth to the Sun, so adding the Sun's radius vector moves the
  // origin from the Sun to the Earth. With r = 5, radius 1 and no latitude, a planet at the Sun's
  // longitude gets x = 6 and appears beside the Sun; one on the opposite side gets x = −4 and
  // appears 180 degrees away.
  const double x = r * std::cos(beta) * std::cos((l - sun.longitude) / kRho) + sun.radius;
  double geo = std::atan2(y, x);
  if (geo < 0) geo += 2 * kPi;
  double lambda = kRho * geo + p.deltaL + sun.longitude;
  if (k == kPluto) lambda += plutoCorrection;
  // The angle from the Sun and the Sun's longitude can each approach a full turn: 200 + 300 = 500
  // becomes 140.
  if (lambda > 360) lambda -= 360;
  return lambda;
}

}  // namespace

SolarPosition ComputeSun(double t) {
  const double t2 = t * t;
  SolarPosition sun;
  sun.meanLongitude = SunMeanLongitude(t);
  sun.meanAnomaly = astro::TurnFraction360(SunMeanAnomalyTerms(t));
  const double M = sun.meanAnomaly;
  const double e = SunEccentricity(t, t2);
  // The series gives true less mean anomaly directly, so the Sun needs no Kepler rounds. The
  // result is added to both longitude and anomaly, which keeps the perihelion fixed.
  const double eq = SunEquationOfCentre(t, t2, std::sin(M / kRho), std::sin(2 * M / kRho),
                                        std::sin(3 * M / kRho));
  sun.longitude = sun.meanLongitude + eq;
  sun.trueAnomaly = M + eq;
  sun.radius = SunRadiusVector(e, std::cos(sun.trueAnomaly / kRho));
  return sun;
}

PlutoOrbit PlutoMeanOrbit(double julianDay) {
  return PlutoMeanOrbitOf(julianDay);
}

double PlutoDecadeCorrection(int year) {
  return PlutoDecadeCorrectionOf(PlutoDecadeDigits(year), year);
}

PerturbationArguments PerturbationArgumentsAt(double t) {
  PerturbationArguments a;
  a.M = SunMeanAnomalyTerms(t) / kRho;
  a.M1 = MeanArgumentDegrees(kMercuryAnomaly, t) / kRho;
  a.M2 = MeanArgumentDegrees(kVenusAnomaly, t) / kRho;
  a.M4 = MeanArgumentDegrees(kMarsAnomaly, t) / kRho;
  a.M5 = MeanArgumentDegrees(kJupiterAnomaly, t) / kRho;
  a.P = MeanArgumentDegrees(kArgumentP, t) / kRho;
  a.Q = MeanArgumentDegrees(kArgumentQ, t) / kRho;
  a.S = MeanArgumentDegrees(kArgumentS, t) / kRho;
  a.G = MeanArgumentDegrees(kArgumentG, t) / kRho;
  return a;
}

SeriesSymbols PerturbationSymbols(double t) {
  SeriesSymbols s;
  using S = SeriesSymbol;
  const PerturbationArguments a = PerturbationArgumentsAt(t);
  s[S::kM] = a.M;
  s[S::kM1] = a.M1;
  s[S::kM2] = a.M2;
  s[S::kM4] = a.M4;
  s[S::kM5] = a.M5;

  s.nu = t / 5 + 0.1;
  const double P = a.P;
  const double Q = a.Q;
  // The underscore keeps this value apart from S, the alias of SeriesSymbol in this function.
  const double S_ = a.S;
  const double G = a.G;
  s[S::kP] = P;
  s[S::kQ] = Q;
  s[S::kS] = S_;
  s[S::kG] = G;
  s[S::kV] = 5 * Q - 2 * P;
  s[S::kW] = 2 * P - 6 * Q + 3 * S_;
  s[S::kZeta] = Q - P;
  s[S::kPsi] = S_ - Q;
  s[S::kH] = 2 * G - S_;
  s[S::kZetaPrime] = S_ - P;
  // Equal to kPsi above: two symbols carry the same difference S − Q.
  s[S::kEta] = S_ - Q;
  s[S::kTheta] = G - S_;
  return s;
}

// The year only selects Pluto's decade, while everything else follows from the Julian day, so the
// two arguments must describe the same date.
PositionSet ComputePositionsReference(double julianDay, int year) {
  const double t = CenturiesSince1900(julianDay);
  PositionSet result;

  const SolarPosition sun = ComputeSun(t);
  result.longitude[kSun] = sun.longitude;
  result.longitude[kMoon] = MoonLongitude(t, sun.trueAnomaly);
  result.moonNode = MoonNodeLongitude(t);

  // Working copies of the elements: every call starts from the constant table.
  std::array<PlanetState, 9> planets{};
  for (int k = kMercury; k <= kPluto; ++k) {
    planets[k].L0 = kElementTable[k].L[0];
    planets[k].M0 = kElementTable[k].M[0];
    planets[k].a = kElementTable[k].a;
  }
  const SeriesSymbols symbols = PerturbationSymbols(t);
  ApplyPerturbations(planets, t, symbols);

  result.plutoDecade = PlutoDecadeDigits(year);
  const double plutoCorrection = PlutoDecadeCorrection(year);
  for (int k = kMercury; k <= kPluto; ++k) {
    result.longitude[k] = PlanetLongitude(k, planets[k], t, julianDay, sun, plutoCorrection);
  }

  result.siderealTime0h = SiderealTime(t);
  return result;
}

namespace {

lanes::LaneSet ChosenLaneSet() {
  // The processor is asked once, on the first call, widest set first; later calls reuse the
  // answer.
  static const lanes::LaneSet best = [] {
    if (lanes::LaneSetAvailable(lanes::LaneSet::kAvx512)) return lanes::LaneSet::kAvx512;
    if (lanes::LaneSetAvailable(lanes::LaneSet::kAvx2)) return lanes::LaneSet::kAvx2;
    return lanes::LaneSet::kScalar;
  }();
  return best;
}

EphemerisPath gPath = EphemerisPath::kBest;

lanes::LaneSet LaneSetOf(EphemerisPath path) {
  switch (path) {
    case EphemerisPath::kScalar:
      return lanes::LaneSet::kScalar;
    case EphemerisPath::kAvx2:
      return lanes::LaneSet::kAvx2;
    case EphemerisPath::kAvx512:
      return lanes::LaneSet::kAvx512;
    case EphemerisPath::kBest:
      // Only kBest reaches the detection below. A named path is returned unchecked, so its
      // availability has to be tested separately.
      break;
  }
  return ChosenLaneSet();
}

}  // namespace

bool EphemerisPathAvailable(EphemerisPath path) {
  return path == EphemerisPath::kBest || lanes::LaneSetAvailable(LaneSetOf(path));
}

bool SetEphemerisPath(EphemerisPath path) {
  // A refused path leaves the previous choice in force.
  if (!EphemerisPathAvailable(path)) return false;
  gPath = path;
  return true;
}

// The same formulas as ComputePositionsReference, in lanes (positions_lane_kernel.h).
PositionSet ComputePositionsAt(double julianDay, int year) {
  // The lane set is a template argument, so the run-time choice has to be spelled out case by
  // case; scalar is the fall-through at the end.
  switch (LaneSetOf(gPath)) {
    case lanes::LaneSet::kAvx512:
      return PositionsInLanes<lanes::LaneSet::kAvx512>(julianDay, year);
    case lanes::LaneSet::kAvx2:
      return PositionsInLanes<lanes::LaneSet::kAvx2>(julianDay, year);
    case lanes::LaneSet::kScalar:
      break;
  }
  return PositionsInLanes<lanes::LaneSet::kScalar>(julianDay, year);
}

PositionSet ComputePositions(int year, int month, int day) {
  return ComputePositionsAt(JulianDay(year, month, day), year);
}

}  // namespace forecast
