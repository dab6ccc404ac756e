#include "astro/transits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "astro/bodies.h"
#include "astro/swiss_ephemeris.h"

namespace forecast {
namespace {

constexpr double kSecond = 1.0 / 86400;  // in days
constexpr int kPointCount = 28;
constexpr int kAngles[] = {0, 30, 60, 90, 120, 150, 180};

// Grid steps in days: the fast bodies of a month, the slow ones of a year.
constexpr double kFastStep = 2;
constexpr double kSlowStep = 8;
// What the interpolant may be off the library's longitude, in degrees: over three
// times the worst seen (1900 to 2020, 22,000 passes). Within 10° of the Sun the
// library bends a planet's light by the Sun's gravity (up to 1.75" at its limb), which
// no curve through nodes days apart follows: there the worst seen is 7.4e-4°.
constexpr double kCurveBound = 2e-4;
constexpr double kNearSunBound = 2.5e-3;
constexpr double kNearSun = 10;  // degrees of elongation
// Time the interpolated moment itself may be off, besides the bounds above.
constexpr double kMomentMargin = 300 * kSecond;

bool Searched(int point) {
  return point != astro::kSlotSiderealTime && point != astro::kSlotSouthNode &&
         point != astro::kSlotSelena && point != astro::kSlotProserpina;
}

// The chart body number (Swiss binding) of a forecast slot.
int ChartBodyOfSlot(int slot) {
  if (slot < astro::kSlotSiderealTime) return slot;
  return slot == astro::kSlotNode ? astro::kChartNode : slot - 2;
}

// a − b taken into (−180, 180] for longitudes in [0, 360).
double Difference(double a, double b) {
  double d = a - b;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct Target {
  double longitude;  // [0, 360)
  int point;
  int angle;
};

std::vector<Target> Targets(const NatalPoints& natal) {
  std::vector<Target> targets;
  for (int n = 0; n < kPointCount; ++n) {
    if (!Searched(n)) continue;
    const double y = natal[static_cast<std::size_t>(n)];
    if (!std::isfinite(y)) continue;  // no aspect to a point out of all reason
    for (const int a : kAngles) {
      targets.push_back({astro::Reduce360(y + a), n, a});
      if (a != 0 && a != 180) targets.push_back({astro::Reduce360(y - a), n, a});
    }
  }
  return targets;
}

// The Hermite interpolant of degree 7 through four nodes, each with its longitude
// (unwrapped) and motion, in days from its second node.
struct Interpolant {
  std::array<double, 8> z{};  // the nodes, each twice
  std::array<double, 8> c{};  // Newton coefficients
};

Interpolant MakeInterpolant(const std::array<double, 4>& t, const std::array<double, 4>& value,
                            const std::array<double, 4>& motion) {
  Interpolant p;
  std::array<double, 8> column{};
  for (std::size_t i = 0; i < 8; ++i) {
    p.z[i] = t[i / 2] - t[1];
    column[i] = value[i / 2];
  }
  p.c[0] = column[0];
  for (std::size_t order = 1; order < 8; ++order) {
    for (std::size_t i = 0; i + order < 8; ++i) {
      const double span = p.z[i + order] - p.z[i];
      column[i] = span == 0 ? motion[i / 2] : (column[i + 1] - column[i]) / span;
    }
    p.c[order] = column[0];
  }
  return p;
}

struct ValueAndSlope {
  double value;
  double slope;
};

ValueAndSlope Evaluate(const Interpolant& p, double x) {
  double value = p.c[7];
  double slope = 0;
  for (std::size_t j = 7; j-- > 0;) {
    slope = slope * (x - p.z[j]) + value;
    value = value * (x - p.z[j]) + p.c[j];
  }
  return {value, slope};
}

// A root of f bracketed in [lo, hi], taken by Newton steps kept inside the bracket
// (halving it where a step would leave it). The caller evaluates f at x and hands
// the value and slope to StepRoot until it returns false; x is then the root.
struct RootBracket {
  double lo = 0, hi = 0;
  double x = 0;
  double tolerance = 0;
  double rising = 1;  // 1 when f grows from lo to hi, −1 when it falls
  int rounds = 0;
};

bool StepRoot(RootBracket& r, const ValueAndSlope& f) {
  if (f.value == 0) return false;
  if (r.rising * f.value < 0) {
    r.lo = r.x;
  } else {
    r.hi = r.x;
  }
  double next = f.slope != 0 ? r.x - f.value / f.slope : r.lo;
  if (!(next > r.lo && next < r.hi)) next = (r.lo + r.hi) / 2;
  const bool settled = std::fabs(next - r.x) < r.tolerance;
  r.x = next;
  return !settled && r.hi - r.lo > r.tolerance && ++r.rounds < 100;
}

struct Sample {
  double longitude = 0;
  double motion = 0;
};

// A stretch of one body's path on which it moves one way only.
struct Piece {
  double from = 0, to = 0;  // Julian days UT
  Sample start, end;
  const Interpolant* curve = nullptr;  // in days from `origin`
  double origin = 0;
  double base = 0;  // the curve's longitude at `origin`, as the library gave it
  bool besideStation = false;
};

struct SearchState {
  const std::vector<Target>& targets;
  double zoneHours;
  int body = 0;  // slot
  TransitSearch& result;
};

bool Fail(TransitSearch& result, const astro::SwissResult& why) {
  result.ok = false;
  result.error = why.error;
  return false;
}

bool Position(SearchState& s, double julianDayUt, Sample& sample) {
  astro::BodyPosition p;
  const astro::SwissResult r = astro::SwissBody(ChartBodyOfSlot(s.body), julianDayUt, p);
  if (!r.ok) return Fail(s.result, r);
  sample = {p.longitude, p.dailyMotion};
  return true;
}

// The Sun's longitude to about 0.01°, by its mean motion and the equation of the
// centre (the almanac's low-precision formula): enough to tell a planet near it.
double RoughSunLongitude(double julianDayUt) {
  const double d = julianDayUt - 2451545.0;
  const double meanLongitude = 280.460 + 0.9856474 * d;
  const double anomaly = (357.528 + 0.9856003 * d) / 180 * std::numbers::pi;
  return astro::Reduce360(meanLongitude + 1.915 * std::sin(anomaly) +
                          0.020 * std::sin(2 * anomaly));
}

// How far the curve's longitude may lie from the library's for a body at a moment.
double CurveBound(int slot, double longitude, double julianDayUt) {
  const bool planet = slot <= astro::kChartMercury;  // seen by its light: not the Sun or node
  const bool nearSun = planet && std::fabs(Difference(astro::Reduce360(longitude),
                                                      RoughSunLongitude(julianDayUt))) < kNearSun;
  return nearSun ? kNearSunBound : kCurveBound;
}

double DaysToMidnight(double momentUt, double zoneHours) {
  const double local = momentUt + zoneHours / 24 + 0.5;
  const double fraction = local - std::floor(local);
  return std::min(fraction, 1 - fraction);
}

// The moment the piece's curve reaches `target` (on the curve's count of turns).
double CurveRoot(const Piece& piece, double target, double rising) {
  RootBracket r{piece.from, piece.to, (piece.from + piece.to) / 2, kSecond / 100, rising};
  for (;;) {
    ValueAndSlope v = Evaluate(*piece.curve, r.x - piece.origin);
    v.value -= target;
    if (!StepRoot(r, v)) return r.x;
  }
}

// The moment the library's body reaches `target` within the piece, from `moment` on.
bool SkyRoot(SearchState& s, const Piece& piece, double target, double rising, double& moment) {
  RootBracket r{piece.from, piece.to, std::clamp(moment, piece.from, piece.to), kSecond, rising};
  for (;;) {
    Sample sample;
    if (!Position(s, r.x, sample)) return false;
    if (!StepRoot(r, {Difference(sample.longitude, target), sample.motion})) break;
  }
  moment = r.x;
  return true;
}

// The moment the piece reaches `target`, a longitude on the curve's count of turns:
// on the curve, and on the library where the curve's bound could move the date.
bool SolvePass(SearchState& s, const Piece& piece, double target, bool retrograde, double& moment) {
  const double rising = retrograde ? -1 : 1;
  moment = CurveRoot(piece, target, rising);
  const double slope = std::fabs(Evaluate(*piece.curve, moment - piece.origin).slope);
  const double bound = CurveBound(s.body, target, moment);
  const double uncertainty = slope > 0 ? bound / slope + kMomentMargin : 1;
  if (!piece.besideStation && DaysToMidnight(moment, s.zoneHours) > uncertainty) return true;
  return SkyRoot(s, piece, astro::Reduce360(target), rising, moment);
}

bool SearchPiece(SearchState& s, const Piece& piece) {
  const double arc = Difference(piece.end.longitude, piece.start.longitude);
  if (arc == 0) return true;
  const bool retrograde = arc < 0;
  for (const Target& target : s.targets) {
    // The offset of the target from the piece's start along the motion, [0, 360).
    double offset = retrograde ? piece.start.longitude - target.longitude
                               : target.longitude - piece.start.longitude;
    if (offset < 0) offset += 360;
    if (offset >= std::fabs(arc)) continue;  // the start counts, the end does not
    // On the curve's own count of turns: the target lies within the piece's arc.
    const double unwrapped = piece.base + Difference(target.longitude, piece.base);
    double moment = 0;
    if (!SolvePass(s, piece, unwrapped, retrograde, moment)) return false;
    s.result.passes.push_back({s.body, target.point, target.angle, moment, retrograde});
  }
  return true;
}

}  // namespace

namespace {

// One body's samples on the grid: node 0 a step before the period, node 1 its start,
// node k + 1 its end.
struct Path {
  std::vector<Sample> nodes;
};

// The interpolant of grid interval i (nodes i and i + 1), unwrapped from node i.
Interpolant IntervalCurve(const std::vector<double>& times, const Path& path, std::size_t i) {
  std::array<double, 4> t{}, value{}, motion{};
  const double base = path.nodes[i].longitude;
  for (std::size_t k = 0; k < 4; ++k) {
    const Sample& node = path.nodes[i - 1 + k];
    t[k] = times[i - 1 + k];
    value[k] = base + Difference(node.longitude, base);
    motion[k] = node.motion;
  }
  return MakeInterpolant(t, value, motion);
}

bool SameWay(double a, double b) {
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The curvature of the piece's curve at a moment, degrees per day per day.
double Curvature(const Piece& piece, double julianDayUt) {
  const double x = julianDayUt - piece.origin;
  const double h = 1e-4;  // days: from two slopes
  return (Evaluate(*piece.curve, x + h).slope - Evaluate(*piece.curve, x).slope) / h;
}

// The station within the piece (its ends move opposite ways), to a second: first where
// the curve's motion is 0, then where the library's is, by Newton steps on the
// library's motion with the curve's curvature. `at` is the library's body there.
bool Station(SearchState& s, const Piece& piece, double& station, Sample& at) {
  const double rising = piece.end.motion > piece.start.motion ? 1 : -1;
  RootBracket r{piece.from, piece.to, (piece.from + piece.to) / 2, kSecond, rising};
  while (StepRoot(r, {Evaluate(*piece.curve, r.x - piece.origin).slope, Curvature(piece, r.x)})) {
  }
  RootBracket sky{piece.from, piece.to, r.x, kSecond, rising};
  for (bool more = true; more;) {
    station = sky.x;
    if (!Position(s, station, at)) return false;
    more = StepRoot(sky, {at.motion, Curvature(piece, station)});
  }
  return true;
}

// The passes of interval i: one piece, or two on either side of the station in it.
bool SearchInterval(SearchState& s, const std::vector<double>& times, const Path& path,
                    std::size_t i) {
  const Interpolant curve = IntervalCurve(times, path, i);
  Piece piece;
  piece.from = times[i];
  piece.to = times[i + 1];
  piece.start = path.nodes[i];
  piece.end = path.nodes[i + 1];
  piece.curve = &curve;
  piece.origin = times[i];
  piece.base = path.nodes[i].longitude;
  if (SameWay(piece.start.motion, piece.end.motion)) return SearchPiece(s, piece);
  double station = 0;
  Sample atStation;
  if (!Station(s, piece, station, atStation)) return false;
  Piece before = piece, after = piece;
  before.to = after.from = station;
  before.end = after.start = atStation;
  before.besideStation = after.besideStation = true;
  return SearchPiece(s, before) && SearchPiece(s, after);
}

std::size_t BodyOrder(std::span<const int> bodies, int slot) {
  return static_cast<std::size_t>(std::find(bodies.begin(), bodies.end(), slot) - bodies.begin());
}

}  // namespace

std::span<const int> TransitBodies(int mode) {
  if (mode == kMonthTransitsMode) return kMonthTransitBodies;
  return kYearTransitBodies;
}

NatalPoints TransitNatalPoints(const NatalChart& natal) {
  NatalPoints points{};
  for (std::size_t slot = 0; slot < 16; ++slot) points[slot] = natal.bodyLongitude[slot];
  for (std::size_t house = 1; house <= 12; ++house) {
    points[kFirstCuspPoint + house - 1] = natal.localCusp[house];
  }
  for (double& y : points) y = astro::Reduce360(y);
  return points;
}

TransitSearch FindTransitPasses(std::span<const int> bodies, const NatalPoints& natal,
                                double startUt, double endUt, double zoneHours) {
  TransitSearch result;
  result.ok = true;
  if (!(endUt > startUt)) return result;
  double step = kSlowStep;
  for (const int slot : bodies) {
    if (slot == astro::kSlotSun || (slot >= astro::kChartMars && slot <= astro::kChartMercury)) {
      step = kFastStep;
    }
  }
  const auto intervals = static_cast<std::size_t>(std::ceil((endUt - startUt) / step));
  const double h = (endUt - startUt) / static_cast<double>(intervals);
  std::vector<double> times(intervals + 3);
  for (std::size_t k = 0; k < times.size(); ++k) {
    times[k] = startUt + (static_cast<double>(k) - 1) * h;
  }
  times[intervals + 1] = endUt;
  const std::vector<Target> targets = Targets(natal);
  std::vector<Path> paths(bodies.size());
  std::vector<SearchState> states;
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    states.push_back({targets, zoneHours, bodies[b], result});
    paths[b].nodes.resize(times.size());
  }
  // Node by node, every body at once: the library keeps what the bodies share.
  for (std::size_t k = 0; k < times.size(); ++k) {
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      if (!Position(states[b], times[k], paths[b].nodes[k])) return result;
    }
  }
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    const Sample& first = paths[b].nodes[1];
    result.start.push_back({bodies[b], first.longitude, first.motion});
    for (std::size_t i = 1; i <= intervals; ++i) {
      if (!SearchInterval(states[b], times, paths[b], i)) return result;
    }
  }
  std::sort(result.passes.begin(), result.passes.end(),
            [bodies](const TransitPass& a, const TransitPass& b) {
              const std::size_t ba = BodyOrder(bodies, a.body), bb = BodyOrder(bodies, b.body);
              if (ba != bb) return ba < bb;
              if (a.natalPoint != b.natalPoint) return a.natalPoint < b.natalPoint;
              if (a.angle != b.angle) return a.angle < b.angle;
              return a.momentUt < b.momentUt;
            });
  return result;
}

CalendarDate LocalDate(double momentUt, double zoneHours) {
  // The day number of the local date (Julian day number, counted from noon).
  const double dayNumber = std::floor(momentUt + zoneHours / 24 + 0.5);
  const int year = TruncToInt(2000 + (dayNumber - 2451545) / 365.2425);
  const double january1 = JulianDay(year, 1, 1) + 0.5;
  return DateOfDayNumber(year, TruncToInt(dayNumber - january1) + 1);
}

std::vector<AspectEvent> TransitEvents(const std::vector<TransitPass>& passes, double zoneHours) {
  std::vector<AspectEvent> events;
  const TransitPass* previous = nullptr;
  for (const TransitPass& pass : passes) {
    AspectEvent event;
    event.progressedPoint = pass.body;
    event.natalPoint = pass.natalPoint;
    event.angle = pass.angle;
    event.date = LocalDate(pass.momentUt, zoneHours);
    event.retrograde = pass.retrograde;
    const bool atStation =
        previous != nullptr && previous->body == pass.body &&
        previous->natalPoint == pass.natalPoint && previous->angle == pass.angle &&
        previous->retrograde != pass.retrograde && !events.empty() &&
        events.back().date.year == event.date.year &&
        events.back().date.month == event.date.month && events.back().date.day == event.date.day;
    previous = &pass;
    if (!atStation) events.push_back(event);
  }
  SortEventsByDate(events);
  return events;
}

CalendarDate TransitPeriodEnd(int mode, const CalendarDate& start) {
  CalendarDate end = start;
  if (mode != kMonthTransitsMode) {
    ++end.year;
  } else if (++end.month > 12) {
    end.month = 1;
    ++end.year;
  }
  end.day = std::min(end.day, DaysInMonth(end.month, end.year));
  return end;
}

TransitPeriod TransitPeriodOf(int mode, const CalendarDate& start, double zoneHours) {
  const CalendarDate end = TransitPeriodEnd(mode, start);
  return {JulianDay(start.year, start.month, start.day) - zoneHours / 24,
          JulianDay(end.year, end.month, end.day) - zoneHours / 24};
}

}  // namespace forecast
