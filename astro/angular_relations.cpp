#include "astro/angular_relations.h"

#include <algorithm>
#include <cmath>

namespace chart {

AspectTable MakeAspectTable(const ChartSettings& settings) {
  AspectTable table{};
  for (int k = 0; k < 7; ++k) table[k] = settings.majorAngle[k];
  for (int p = 2; p < 60; ++p) table[p + 5] = settings.minorAngle[p];
  return table;
}

bool IsCuspPoint(int point) {
  return point >= kFirstCuspPoint && point < kPointCount;
}

bool AspectActive(double entry) {
  return std::fabs(entry) > 1.0;
}

double PointOrb(const ObjectOrbs& objectOrb, int point) {
  return point >= 0 && point < static_cast<int>(objectOrb.size()) ? objectOrb[point] : 0.0;
}

double PairOrb(const ObjectOrbs& objectOrb, int a, int b) {
  const auto planet = [](int p) { return p >= astro::kChartNeptune && p <= astro::kChartSun; };
  if ((a == astro::kChartSaturn && planet(b)) || (b == astro::kChartSaturn && planet(a))) {
    return objectOrb[astro::kChartSaturn];
  }
  return std::min(PointOrb(objectOrb, a), PointOrb(objectOrb, b));
}

// Runs are built along the shown positions of S taken as a ring, so the last
// shown body meets the first one across 0 degrees Aries even when hidden bodies
// fill the end of S. The first turn closes a run at every pair beyond its orb;
// the run still open at the end of the turn goes on into the start of the ring
// for as long as its last pair lay strictly within the orb, at most one more turn.
std::vector<ConjunctionCircle> FindConjunctionCircles(const SortedBodies& sorted,
                                                      const PointTable& points,
                                                      const BodyLongitudes& trueLongitude,
                                                      const ObjectOrbs& objectOrb,
                                                      const AspectTable& aspects) {
  std::vector<ConjunctionCircle> circles;
  if (!(std::fabs(aspects[0]) < 0.1)) return circles;
  std::vector<int> ring;
  for (int p = 0; p < kBodyCount; ++p) {
    if (!IsHiddenPoint(points[sorted[p]])) ring.push_back(p);
  }
  const int n = static_cast<int>(ring.size());
  if (n < 2) return circles;

  std::vector<std::vector<int>> closed;
  std::vector<int> current{ring[0]};
  bool lastStrictlyWithin = false;
  bool metDistantPair = false;
  for (int t = 0;; ++t) {
    if (t >= n && !lastStrictlyWithin) break;
    if (t >= 2 * n) break;  // every pair of the ring lies within its orb
    const int p = ring[t % n];
    const int q = ring[(t + 1) % n];
    const int a = sorted[q];
    const int b = sorted[p];
    double delta = trueLongitude[a] - trueLongitude[b];
    if (delta < 0) delta += 360.0;
    const double orb = PairOrb(objectOrb, a, b);
    if (delta > orb) {
      metDistantPair = true;
      // A run closed in the continuation went on across 0 degrees Aries and holds
      // the whole first run, which is then not drawn a second time.
      if (t >= n && !closed.empty()) closed.erase(closed.begin());
      closed.push_back(std::move(current));
      current = {q};
    } else {
      current.push_back(q);
    }
    lastStrictlyWithin = delta < orb;
  }
  // No pair ever lay beyond its orb: all shown bodies form one run.
  if (!metDistantPair) closed = {ring};

  for (std::vector<int>& run : closed) {
    if (run.size() < 2) continue;
    const int e = static_cast<int>(run.size()) - 1;
    const double first = trueLongitude[sorted[run.front()]];
    double span = trueLongitude[sorted[run.back()]] - first;
    if (span < 0) span += 360.0;
    double mid = first + span / 2;
    if (mid > 360.0) mid -= 360.0;
    ConjunctionCircle circle;
    circle.run = std::move(run);
    circle.mid = mid;
    circle.radius = e <= 4 ? 20 : 30;
    circle.centreRadius = e <= 4 ? 140 : 150;
    circles.push_back(std::move(circle));
  }
  return circles;
}

std::vector<AspectLine> FindAspectLines(const PointTable& points, const AspectTable& aspects,
                                        const ObjectOrbs& objectOrb, const AspectOrbs& aspectOrb) {
  std::vector<AspectLine> lines;
  for (int i = 0; i < kPointCount - 1; ++i) {
    if (IsHiddenPoint(points[i])) continue;
    for (int j = i + 1; j < kPointCount; ++j) {
      if (IsHiddenPoint(points[j])) continue;
      // The angle between two cusps is fixed by the house system, not an aspect.
      if (IsCuspPoint(i) && IsCuspPoint(j)) continue;
      double delta = std::fabs(points[j] - points[i]);
      if (delta > 180.0) delta = 360.0 - delta;
      const double pairOrb = PairOrb(objectOrb, i, j);
      for (int k = 1; k < static_cast<int>(aspects.size()); ++k) {
        if (!AspectActive(aspects[k])) continue;
        const double deviation = std::fabs(delta - std::fabs(aspects[k]));
        if (deviation <= std::min(pairOrb, aspectOrb[k]) + kOrbTolerance) {
          lines.push_back({i, j, k});
          break;
        }
      }
    }
  }
  return lines;
}

AspectStyle AspectStyleOf(int k, double entry) {
  const bool strong = k == 2 || k == 3 || k == 4 || k == 6;
  if (entry >= 0) {
    return strong ? AspectStyle{9, AspectStroke::kTriple} : AspectStyle{10, AspectStroke::kDouble};
  }
  return strong ? AspectStyle{12, AspectStroke::kDottedThick}
                : AspectStyle{13, AspectStroke::kDashed};
}

}  // namespace chart
