/*
 * Computes the longitudes of the Sun, Moon and planets, the Moon's node and the sidereal time for
 * a Julian day. The Sun comes first, because its true anomaly enters the Moon's series and its
 * longitude and radius carry the planets from heliocentric to geocentric places; perturbations
 * then correct working copies of the elements before each orbit is solved.
 * ComputePositionsReference follows the formulas step by step, while ComputePositionsAt batches
 * sines and cosines and runs the planets through lanes, so a change to a formula has to be made in
 * both. The file-level gPath chooses the lane set for ComputePositionsAt.
 */
#include "forecast/ephemeris.h"

#include <cmath>

#include "astro/angles.h"
#include "forecast/ephemeris_lanes.h"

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
constexpr std::array<Elements, 9> kElementTable = {{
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

// Pluto's correction by decade, arc-minutes; index 11 repeats index 10.
constexpr std::array<double, 12> kPlutoDecadeMinutes = {
    -66.65, -56.55, -45.15, -35.1, -23.9, -11.9, -0.5, 8.1, 13.1, 16.6, 17.85, 17.85};

double Cubic(const std::array<double, 4>& c, double t) {
  return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t;
}

// Working values of one planet during a call.
struct PlanetState {
  double L0 = 0;  // constant term of the mean longitude, corrected by the perturbations
  double M0 = 0;  // constant term of the mean anomaly, likewise
  // Set for Jupiter to Neptune alone; PlanetLongitude takes the other planets' eccentricity
  // straight from kElementTable.
  double e = 0;
  double a = 0;
  double deltaL = 0;  // degrees, added to the geocentric longitude
  double deltaR = 0;  // AU, added to the radius vector
};

// The Sun's mean anomaly (degrees, not reduced as a whole): the argument of the
// perturbations is this divided by ρ; the Sun's own is it reduced.
double SunMeanAnomalyTerms(double t) {
  const double t2 = t * t;
  // Only the fast linear term is reduced, so the sum can pass 360: where that term leaves 300, the
  // result is about 658.5. Callers that need an angle within one turn reduce it again, as
  // ComputeSun does.
  return 358.47583 + astro::TurnFraction360(35999.04975 * t) - 0.00015 * t2 - 0.0000033 * t2 * t;
}

double SunMeanLongitude(double t) {
  return astro::TurnFraction360(279.69668 + astro::TurnFraction360(36000.76892 * t) +
                                0.0003025 * t * t);
}

// The arguments of the Moon's series, degrees: mean longitude L', mean anomaly M',
// elongation D and argument of latitude F (F is not reduced).
struct MoonArguments {
  // Both users unpack these by position, so the order of the fields is part of the contract. F can
  // stay unreduced because it is used through the sine of 2F, which whole turns do not change.
  double lp, mp, d, f;
};
MoonArguments MoonArgumentsAt(double t) {
  return {astro::TurnFraction360(astro::TurnFraction360(481267.8831 * t) + 270.434164),
          astro::TurnFraction360(astro::TurnFraction360(477198.8491 * t) + 296.104608),
          astro::TurnFraction360(astro::TurnFraction360(445267.1142 * t) + 350.737486),
          astro::TurnFraction360(483202.0251 * t) + 11.250889};
}

// The Moon's short series; v is the Sun's true anomaly (degrees).
double MoonLongitude(double t, double v) {
  const auto [lp, mp, d, f] = MoonArgumentsAt(t);
  // Despite its letter this is no orbit's eccentricity but a factor, 1 at T = 0, on the terms that
  // contain v; at T = 1 it is 0.99749748.
  const double e = 1 - 0.002495 * t - 0.00000752 * t * t;
  auto sind = [](double degrees) { return std::sin(degrees / kRho); };
  const double lambda = lp + 6.28875 * sind(mp) + 1.274018 * sind(2 * d - mp) +
                        0.658309 * sind(2 * d) + 0.213616 * sind(2 * mp) - 0.185596 * e * sind(v) -
                        0.114336 * sind(2 * f) + 0.058793 * sind(2 * d - 2 * mp) +
                        0.057212 * e * sind(2 * d - v - mp) + 0.05332 * sind(2 * d + mp) +
                        0.045874 * e * sind(2 * d - v) + 0.041024 * e * sind(mp - v) -
                        0.034718 * sind(d) - 0.030465 * e * sind(v + mp);
  return astro::TurnFraction360(lambda);
}

double MoonNodeLongitude(double t) {
  double n = 259.183275 - astro::TurnFraction360(1934.142 * t) + 0.002078 * t * t;
  // The node moves backwards, so the reduced term is subtracted and can exceed the constant: at T
  // = 0.15 it is 290.1213, which gives -30.938 and, after the added turn, 329.062.
  if (n < 0) n += 360;
  return astro::TurnFraction360(n);
}

// Mean sidereal time at Greenwich, 0h UT, in hours.
double SiderealTime(double t) {
  // s counts turns, and the whole ones are dropped before scaling to hours: T = 0.5 gives s =
  // 50.277988, hence 24 * 0.277988 = 6.6717 hours.
  const double s = 0.276919398 + 100.0021359 * t + 0.000001075 * t * t;
  return 24 * (s - std::trunc(s));
}

// Corrections of Jupiter to Neptune to the mean longitude, the mean anomaly and the
// eccentricity; K = A − B/e is formed with the eccentricity before its correction.
void PerturbMeanElements(PlanetState& p, int planet, double t, const SeriesSymbols& s,
                         Series seriesA, Series seriesB, Series seriesDeltaE) {
  p.e = Cubic(kElementTable[planet].e, t);
  const double A = EvaluateSeries(seriesA, s);
  const double B = EvaluateSeries(seriesB, s);
  const double K = A - B / p.e;
  p.e += EvaluateSeries(seriesDeltaE, s) / 1e7;
  // L and M take different corrections, so the perihelion longitude L - M moves by A - K = B/e.
  p.L0 += A;
  p.M0 += K;
}

// Works in place and partly by addition: L0, M0 and a must hold the table's values on entry, and a
// second call on the same planets would add their corrections twice. Pluto is left as it is.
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
  // Jupiter's series gives AU directly, unlike Saturn's and Neptune's, which count in millionths
  // of an AU.
  jupiter.a += EvaluateSeries(Series::kJupiterDeltaA, s);

  PlanetState& saturn = planets[kSaturn];
  PerturbMeanElements(saturn, kSaturn, t, s, Series::kSaturnA, Series::kSaturnB,
                      Series::kSaturnDeltaE);
  saturn.a += EvaluateSeries(Series::kSaturnDeltaA, s) / 1e6;

  PlanetState& uranus = planets[kUranus];
  PerturbMeanElements(uranus, kUranus, t, s, Series::kUranusA, Series::kUranusB,
                      Series::kUranusDeltaE);
  uranus.a += -0.003825 * std::cos(s[SeriesSymbol::kH]);
  uranus.deltaL = EvaluateSeries(Series::kUranusDeltaL, s);
  uranus.deltaR = EvaluateSeries(Series::kUranusDeltaR, s);

  PlanetState& neptune = planets[kNeptune];
  PerturbMeanElements(neptune, kNeptune, t, s, Series::kNeptuneA, Series::kNeptuneB,
                      Series::kNeptuneDeltaE);
  neptune.a += EvaluateSeries(Series::kNeptuneDeltaA, s) / 1e6;
  neptune.deltaL = EvaluateSeries(Series::kNeptuneDeltaL, s);
  neptune.deltaR = EvaluateSeries(Series::kNeptuneDeltaR, s);

  // Long-period terms of Venus and Mars.
  const double venus = 0.00077 * std::sin((237.24 + 150.27 * t) / kRho);
  // Adding the same amount to L0 and M0 keeps L - M, the perihelion longitude, in place: the
  // planet moves along its orbit without the orbit turning.
  planets[kVenus].L0 += venus;
  planets[kVenus].M0 += venus;
  const double y = 3 * s[SeriesSymbol::kM5] - 8 * s[SeriesSymbol::kM4] + 4 * s[SeriesSymbol::kM];
  const double mars = -0.01133 * std::sin(y) - 0.00933 * std::cos(y);
  planets[kMars].L0 += mars;
  planets[kMars].M0 += mars;
}

// Geocentric longitude of planet k from its working values and the Sun.
double PlanetLongitude(int k, const PlanetState& p, double t, double julianDay,
                       const SolarPosition& sun, double plutoCorrection) {
  const Elements& el = kElementTable[k];
  const double t2 = t * t;
  const double e = (k <= kMars || k == kPluto) ? Cubic(el.e, t) : p.e;

  double L = 0;
  double M = 0;
  // Pluto's mean longitude and anomaly come from the Julian day, so the L0 and M0 loaded for it
  // are not used; its a still is.
  if (k == kPluto) {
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
  // Each round puts the last E back into the equation. The error shrinks by a factor of at most
  // about e a round, so Pluto, with e = 0.25, is the slowest: M = 90 runs 104.324, 103.879,
  // 103.906 and settles from there.
  for (int round = 0; round < 6; ++round) E = M + e * kRho * std::sin(E / kRho);

  const double tanHalf = std::tan(E / (2 * kRho)) * std::sqrt((1 + e) / (1 - e));
  // The arctangent lies within 90 degrees of zero, so w comes out between -180 and 180 and the
  // negative half is raised by a turn. For e = 0, E = 270 gives tan 135 = -1, w = -90 and then
  // 270.
  double w = 2 * kRho * std::atan(tanHalf);
  if (w < 0) w += 360;
  if (w > 360) w -= 360;

  const double r = p.a * (1 - e * std::cos(E / kRho)) + p.deltaR;
  // L - M is the longitude of the perihelion; with the true anomaly added and the node taken off,
  // u is the angle from the node along the orbit. It needs no reduction, as it is used through its
  // sine and cosine.
  const double u = w + L - M - node;

  const double sinU = std::sin(u / kRho);
  const double pp = sinU * std::cos(i / kRho);
  const double q = std::cos(u / kRho);
  double angle = std::atan2(pp, q);
  if (angle < 0) angle += 2 * kPi;
  double l = node + kRho * angle;
  if (l > 360) l -= 360;

  const double beta = std::asin(std::sin(i / kRho) * sinU);

  // The x axis points at the Sun as seen from the Earth, and adding sun.radius to x moves the
  // origin from the Sun to the Earth. With r = 5, radius 1 and no latitude, a planet at l =
  // sun.longitude has x = 6 and lies in the Sun's direction; on the opposite side x = -4 and it
  // stands 180 degrees from the Sun.
  const double y = r * std::cos(beta) * std::sin((l - sun.longitude) / kRho);
  const double x = r * std::cos(beta) * std::cos((l - sun.longitude) / kRho) + sun.radius;
  double geo = std::atan2(y, x);
  if (geo < 0) geo += 2 * kPi;
  double lambda = kRho * geo + p.deltaL + sun.longitude;
  if (k == kPluto) lambda += plutoCorrection;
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
  const double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  // The equation of the centre in degrees, the true anomaly less the mean one. At T = 0 and M = 90
  // it is 1.91946 + 0 - 0.000293 = 1.919167.
  const double eq = (1.91946 - 0.004789 * t - 0.000014 * t2) * std::sin(M / kRho) +
                    (0.020094 - 0.0001 * t) * std::sin(2 * M / kRho) +
                    0.000293 * std::sin(3 * M / kRho);
  sun.longitude = sun.meanLongitude + eq;
  sun.trueAnomaly = M + eq;
  sun.radius = 1.0000002 * (1 - e * e) / (1 + e * std::cos(sun.trueAnomaly / kRho));
  return sun;
}

PlutoOrbit PlutoMeanOrbit(double julianDay) {
  PlutoOrbit orbit;
  // One turn in 247.686 years of 365.25 days, counted from Julian day 2437200.5, where L is
  // 181.64632. L is not reduced after the motion is added; PlanetLongitude uses it only through u,
  // whose sine and cosine ignore whole turns.
  orbit.L = astro::TurnFraction360(kElementTable[kPluto].L[0]) +
            (julianDay - 2437200.5) * 360 / (365.25 * 247.686);
  orbit.M = astro::RaiseByTurns(orbit.L - 224.16024);
  return orbit;
}

// Interpolates between neighbouring table entries and turns arc-minutes into degrees. For k = 3
// and u = 4 it is -35.1 + 4 * 11.2 / 10 = -30.62 minutes, or -0.5103 degrees. k must lie within
// 0..10, since entry k + 1 is read too; the repeated last entry makes the correction constant at k
// = 10.
double PlutoDecadeCorrection(int year) {
  if (year < 1900) return 0;
  const PlutoDigits d = PlutoDecadeDigits(year);
  const double lower = kPlutoDecadeMinutes[d.k] / 60;
  const double upper = kPlutoDecadeMinutes[d.k + 1] / 60;
  return lower + d.u * (upper - lower) / 10;
}

// The angles, in radians, from which the perturbation series are built. Both routes take them from
// here, so they start from the same values; as in SunMeanAnomalyTerms the linear terms alone are
// reduced.
PerturbationArguments PerturbationArgumentsAt(double t) {
  const double t2 = t * t;
  PerturbationArguments a;
  a.M = SunMeanAnomalyTerms(t) / kRho;
  a.M1 = (102.27938 + astro::TurnFraction360(149472.51529 * t) + 0.000007 * t2) / kRho;
  a.M2 = (212.60322 + astro::TurnFraction360(58517.80387 * t) + 0.001286 * t2) / kRho;
  a.M4 = (319.51913 + astro::TurnFraction360(19139.85475 * t) + 0.000181 * t2) / kRho;
  // +0.000722·T², while Jupiter's mean anomaly in kElementTable has −0.0007220001·T²:
  // the perturbation theory has its own arguments, and the two stay apart.
  a.M5 = (225.32833 + astro::TurnFraction360(3034.69202 * t) + 0.000722 * t2) / kRho;
  a.P = (astro::TurnFraction360(3034.9061 * t) + 237.47555) / kRho;
  a.Q = (astro::TurnFraction360(1222.1139 * t) + 265.9165) / kRho;
  a.S = (astro::TurnFraction360(428.4677 * t) + 243.51721) / kRho;
  a.G = (astro::TurnFraction360(218.4901 * t) + 83.76922) / kRho;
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

  // A slow measure of time rather than an angle, 0.1 at T = 0 and 0.3 at T = 1. ComputePositionsAt
  // sets seriesBase.nu by the same formula, and the two have to agree.
  s.nu = t / 5 + 0.1;
  const double P = a.P;
  const double Q = a.Q;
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
  s[S::kEta] = S_ - Q;
  s[S::kTheta] = G - S_;
  return s;
}

// year serves Pluto's decade table alone; the date itself comes from julianDay, so the two must
// belong together. No state is kept between calls.
PositionSet ComputePositionsReference(double julianDay, int year) {
  const double t = CenturiesSince1900(julianDay);
  PositionSet result;

  const SolarPosition sun = ComputeSun(t);
  result.Longitude[kSun] = sun.longitude;
  result.Longitude[kMoon] = MoonLongitude(t, sun.trueAnomaly);
  result.MoonNode = MoonNodeLongitude(t);

  // Working copies of the elements: every call starts from the constant table.
  std::array<PlanetState, 9> planets{};
  for (int k = kMercury; k <= kPluto; ++k) {
    planets[k].L0 = kElementTable[k].L[0];
    planets[k].M0 = kElementTable[k].M[0];
    planets[k].a = kElementTable[k].a;
  }
  const SeriesSymbols symbols = PerturbationSymbols(t);
  ApplyPerturbations(planets, t, symbols);

  result.PlutoDecade = PlutoDecadeDigits(year);
  const double plutoCorrection = PlutoDecadeCorrection(year);
  for (int k = kMercury; k <= kPluto; ++k) {
    result.Longitude[k] = PlanetLongitude(k, planets[k], t, julianDay, sun, plutoCorrection);
  }

  result.SiderealTime0h = SiderealTime(t);
  return result;
}

namespace {

// Sine and cosine of a small angle (|x| < 0.05 rad: the Sun's equation of the
// centre) by their series, exact to the last bit there.
void SmallSinCos(double x, double& sine, double& cosine) {
  const double x2 = x * x;
  sine = x * (1 + x2 * (-1.0 / 6 +
                        x2 * (1.0 / 120 +
                              x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
  cosine =
      1 + x2 * (-1.0 / 2 +
                x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800)))));
}

// A sine and cosine pair, and the pair of a sum or difference of two angles.
struct SinCos {
  double s = 0;
  double c = 0;
};
SinCos Plus(SinCos a, SinCos b) {
  return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}
SinCos Minus(SinCos a, SinCos b) {
  return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s};
}
// The cosine as 2c² - 1 relies on s² + c² = 1, so the argument has to be a true sine and cosine
// pair.
SinCos Twice(SinCos a) {
  return {2 * a.c * a.s, 2 * a.c * a.c - 1};
}

// The indexes of the set-up's own angles whose sines and cosines are taken in one go
// (the series' lane bases go in a batch of their own).
enum SetUpAngle : int {
  kAngleSunAnomaly,  // the Sun's reduced mean anomaly / ρ
  kAngleMoonAnomaly,
  kAngleMoonElongation,
  kAngleMoonLatitude,
  kAngleVenusTerm,
};

// Tries the widest set first and falls back to scalar code; the static keeps the answer of the
// first call.
lanes::LaneSet ChosenLaneSet() {
  static const lanes::LaneSet best = [] {
    if (lanes::LaneSetAvailable(lanes::LaneSet::kAvx512)) return lanes::LaneSet::kAvx512;
    if (lanes::LaneSetAvailable(lanes::LaneSet::kAvx2)) return lanes::LaneSet::kAvx2;
    return lanes::LaneSet::kScalar;
  }();
  return best;
}

// Shared by the whole process and not synchronised, so it should be set before other threads
// compute positions.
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
      break;
  }
  return ChosenLaneSet();
}

}  // namespace

bool EphemerisPathAvailable(EphemerisPath path) {
  return path == EphemerisPath::kBest || lanes::LaneSetAvailable(LaneSetOf(path));
}

bool SetEphemerisPath(EphemerisPath path) {
  if (!EphemerisPathAvailable(path)) return false;
  gPath = path;
  return true;
}

// The same formulas as ComputePositionsReference, in another order: the sines and
// cosines of a few angles are taken at once, every other one is formed from them by
// the angle-sum rules (the series by generated code), and the planets go side by
// side through the lanes. Every wrap of an angle is the reference's own.
PositionSet ComputePositionsAt(double julianDay, int year) {
  const double t = CenturiesSince1900(julianDay);
  const double t2 = t * t;
  PositionSet result;

  const PerturbationArguments arguments = PerturbationArgumentsAt(t);
  double base[kSeriesBaseAngles];
  base[kBaseM] = arguments.M;
  base[kBaseM1] = arguments.M1;
  base[kBaseM2] = arguments.M2;
  base[kBaseM4] = arguments.M4;
  base[kBaseM5] = arguments.M5;
  base[kBaseP] = arguments.P;
  base[kBaseQ] = arguments.Q;
  base[kBaseS] = arguments.S;
  base[kBaseG] = arguments.G;
  static_assert(kSeriesLaneCapacity == lanes::kBaseAngles);
  double laneAngle[lanes::kBaseAngles];
  SeriesLaneAnglesOf(base, laneAngle);

  // The set-up fills only the first five entries; the zeros give the batch defined input for the
  // rest.
  double angle[lanes::kBaseAngles] = {};
  // The Sun (ComputeSun).
  const double sunMeanLongitude = SunMeanLongitude(t);
  const double sunMeanAnomaly = astro::TurnFraction360(SunMeanAnomalyTerms(t));
  angle[kAngleSunAnomaly] = sunMeanAnomaly / kRho;

  // The Moon's arguments (MoonLongitude).
  const auto [lp, mp, d, f] = MoonArgumentsAt(t);
  angle[kAngleMoonAnomaly] = mp / kRho;
  angle[kAngleMoonElongation] = d / kRho;
  angle[kAngleMoonLatitude] = f / kRho;
  angle[kAngleVenusTerm] = (237.24 + 150.27 * t) / kRho;

  // One lane set, read once from gPath, serves both batches, the series and the planets, so a call
  // does not mix paths.
  const lanes::LaneSet laneSet = LaneSetOf(gPath);
  SeriesBase seriesBase;
  lanes::BaseAngleSinCos(laneSet, laneAngle, seriesBase.sin, seriesBase.cos);
  double sine[lanes::kBaseAngles];
  double cosine[lanes::kBaseAngles];
  lanes::BaseAngleSinCos(laneSet, angle, sine, cosine);
  auto pair = [&](int k) { return SinCos{sine[k], cosine[k]}; };

  const SinCos m1 = pair(kAngleSunAnomaly);
  const SinCos m2 = Twice(m1);
  // sin 3M as 2 cos M sin 2M - sin M; M = 90 gives 0 - 1 = -1, the sine of 270.
  const double sin3M = 2 * m1.c * m2.s - m1.s;
  const double sunE = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  const double eq = (1.91946 - 0.004789 * t - 0.000014 * t2) * m1.s +
                    (0.020094 - 0.0001 * t) * m2.s + 0.000293 * sin3M;
  const double sunLongitude = sunMeanLongitude + eq;
  const double trueAnomaly = sunMeanAnomaly + eq;
  SinCos eqPair;
  // eq is about two degrees at most, 0.035 radian, which lets the short series stand in for
  // another sine and cosine call; the angle sum then gives the true anomaly's pair.
  SmallSinCos(eq / kRho, eqPair.s, eqPair.c);
  const SinCos v = Plus(m1, eqPair);  // the true anomaly
  const double sunRadius = 1.0000002 * (1 - sunE * sunE) / (1 + sunE * v.c);
  (void)trueAnomaly;
  result.Longitude[kSun] = sunLongitude;

  // The Moon.
  {
    const SinCos am = pair(kAngleMoonAnomaly);
    const SinCos ad = pair(kAngleMoonElongation);
    const SinCos af = pair(kAngleMoonLatitude);
    const SinCos d2 = Twice(ad);
    const SinCos d2m = Minus(d2, am);
    const double e = 1 - 0.002495 * t - 0.00000752 * t * t;
    // Term for term the sum in MoonLongitude. The order of the arguments of Minus matters:
    // Minus(am, v) is the angle M' - v, and swapping them would turn the sign of its sine.
    const double lambda =
        lp + 6.28875 * am.s + 1.274018 * d2m.s + 0.658309 * d2.s + 0.213616 * Twice(am).s -
        0.185596 * e * v.s - 0.114336 * Twice(af).s + 0.058793 * Minus(d2, Twice(am)).s +
        0.057212 * e * Minus(d2m, v).s + 0.05332 * Plus(d2, am).s + 0.045874 * e * Minus(d2, v).s +
        0.041024 * e * Minus(am, v).s - 0.034718 * ad.s - 0.030465 * e * Plus(v, am).s;
    result.Longitude[kMoon] = astro::TurnFraction360(lambda);
  }
  result.MoonNode = MoonNodeLongitude(t);

  // The perturbations (ApplyPerturbations).
  seriesBase.nu = t / 5 + 0.1;
  SeriesSums sums;
  switch (laneSet) {
    case lanes::LaneSet::kAvx512:
      EvaluateAllSeriesAvx512(seriesBase, sums);
      break;
    case lanes::LaneSet::kAvx2:
      EvaluateAllSeriesAvx2(seriesBase, sums);
      break;
    case lanes::LaneSet::kScalar:
      EvaluateAllSeriesScalar(seriesBase, sums);
      break;
  }
  auto series = [&](Series id) { return sums.value[static_cast<int>(id)]; };

  std::array<PlanetState, 9> planets{};
  for (int k = kMercury; k <= kPluto; ++k) {
    planets[k].L0 = kElementTable[k].L[0];
    planets[k].M0 = kElementTable[k].M[0];
    planets[k].a = kElementTable[k].a;
  }
  planets[kMercury].deltaL = series(Series::kMercuryDeltaL);
  planets[kMercury].deltaR = series(Series::kMercuryDeltaR);
  planets[kVenus].deltaL = series(Series::kVenusDeltaL);
  planets[kVenus].deltaR = series(Series::kVenusDeltaR);
  planets[kMars].deltaL = series(Series::kMarsDeltaL);
  planets[kMars].deltaR = series(Series::kMarsDeltaR);
  struct Outer {
    int planet;
    Series a, b, deltaE;
  };
  // PerturbMeanElements written out over sums already evaluated, so here too K must be formed
  // before p.e is changed.
  for (const Outer& o :
       {Outer{kJupiter, Series::kJupiterA, Series::kJupiterB, Series::kJupiterDeltaE},
        Outer{kSaturn, Series::kSaturnA, Series::kSaturnB, Series::kSaturnDeltaE},
        Outer{kUranus, Series::kUranusA, Series::kUranusB, Series::kUranusDeltaE},
        Outer{kNeptune, Series::kNeptuneA, Series::kNeptuneB, Series::kNeptuneDeltaE}}) {
    PlanetState& p = planets[o.planet];
    p.e = Cubic(kElementTable[o.planet].e, t);
    const double A = series(o.a);
    const double B = series(o.b);
    const double K = A - B / p.e;
    p.e += series(o.deltaE) / 1e7;
    p.L0 += A;
    p.M0 += K;
  }
  planets[kJupiter].a += series(Series::kJupiterDeltaA);
  planets[kSaturn].a += series(Series::kSaturnDeltaA) / 1e6;
  planets[kUranus].a += -0.003825 * sums.hCos;
  planets[kUranus].deltaL = series(Series::kUranusDeltaL);
  planets[kUranus].deltaR = series(Series::kUranusDeltaR);
  planets[kNeptune].a += series(Series::kNeptuneDeltaA) / 1e6;
  planets[kNeptune].deltaL = series(Series::kNeptuneDeltaL);
  planets[kNeptune].deltaR = series(Series::kNeptuneDeltaR);
  const double venus = 0.00077 * sine[kAngleVenusTerm];
  planets[kVenus].L0 += venus;
  planets[kVenus].M0 += venus;
  // The sine and cosine of y = 3 M5 - 8 M4 + 4 M, which the series code supplies along with its
  // sums.
  const double mars = -0.01133 * sums.marsArgumentSin - 0.00933 * sums.marsArgumentCos;
  planets[kMars].L0 += mars;
  planets[kMars].M0 += mars;

  // The planets' lanes (PlanetLongitude).
  result.PlutoDecade = PlutoDecadeDigits(year);
  lanes::PlanetInput in;
  for (int k = kMercury; k <= kPluto; ++k) {
    const Elements& el = kElementTable[k];
    const PlanetState& p = planets[k];
    // Lanes count from 0: Mercury, planet 1, goes to lane 0 and Pluto, planet 8, to lane 7. The
    // way back below uses the same offset.
    const int lane = k - kMercury;
    in.e[lane] = (k <= kMars || k == kPluto) ? Cubic(el.e, t) : p.e;
    if (k == kPluto) {
      const PlutoOrbit orbit = PlutoMeanOrbit(julianDay);
      in.L[lane] = orbit.L;
      in.M[lane] = orbit.M;
    } else {
      in.L[lane] = astro::TurnFraction360(p.L0 + el.L[1] * t + el.L[2] * t2 + el.L[3] * t2 * t);
      in.M[lane] = astro::TurnFraction360(p.M0 + el.M[1] * t + el.M[2] * t2);
    }
    in.a[lane] = p.a;
    in.i[lane] = Cubic(el.i, t);
    in.node[lane] = Cubic(el.node, t);
    in.deltaR[lane] = p.deltaR;
    in.deltaL[lane] = p.deltaL;
    in.final[lane] = k == kPluto ? PlutoDecadeCorrection(year) : 0;
  }
  in.sunLongitude = sunLongitude;
  in.sunRadius = sunRadius;
  double longitudes[lanes::kPlanetLanes];
  lanes::PlanetLongitudes(laneSet, in, longitudes);
  for (int k = kMercury; k <= kPluto; ++k) result.Longitude[k] = longitudes[k - kMercury];

  result.SiderealTime0h = SiderealTime(t);
  return result;
}

// Passes one year to both the Julian day and Pluto's decade, so the two cannot disagree.
PositionSet ComputePositions(int year, int month, int day) {
  return ComputePositionsAt(JulianDay(year, month, day), year);
}

}  // namespace forecast
