// Aspects of the chart screen: the 65-entry aspect table, pair orbs, the runs of
// close bodies marked by conjunction circles and the aspect lines to draw. Pure
// functions over plain data; the chart screen draws what they return.
#pragma once

#include <array>
#include <vector>

#include "astro/chart_settings.h"
#include "astro/glyph_placement.h"

namespace chart {

using ObjectOrbs = std::array<double, 17>;
using AspectOrbs = std::array<double, 65>;
// The aspect table of the chart screen: 65 entries built from the settings.
using AspectTable = std::array<double, 65>;

// Entries 0..6 the major angles 0..6, entries 7..64 the minor angles 2..59.
AspectTable MakeAspectTable(const ChartSettings& settings);

// PointTable entries 14 to 25: the ascendant, the midheaven and the other cusps.
constexpr int kFirstCuspPoint = kAscendantPoint;
bool IsCuspPoint(int point);

// Rounding of the longitudes must not decide a line: a deviation up to the orb and
// this much beyond it still counts (an orb of 0 takes an exact angle).
constexpr double kOrbTolerance = 1e-9;

// |v| > 1: an entry of exactly 1 or -1 (or less) is switched off.
bool AspectActive(double entry);

// Orb of a point: its objectOrb for points 0..16, 0 for the cusps 17..25.
double PointOrb(const ObjectOrbs& objectOrb, int point);
// The orb of Saturn when the other point is one of bodies Neptune .. Sun, else the
// smaller of the two point orbs.
double PairOrb(const ObjectOrbs& objectOrb, int a, int b);

struct ConjunctionCircle {
  std::vector<int> run;  // positions of S
  double mid = 0;        // longitude of the circle's centre
  int radius = 20;
  int centreRadius = 140;
};

// Circles around the runs of bodies that follow each other in S within their
// pair orbs, a run across 0 degrees Aries included; none unless the conjunction
// is on (|entry 0| < 0.1).
std::vector<ConjunctionCircle> FindConjunctionCircles(const SortedBodies& sorted,
                                                      const PointTable& points,
                                                      const BodyLongitudes& trueLongitude,
                                                      const ObjectOrbs& objectOrb,
                                                      const AspectTable& aspects);

struct AspectLine {
  int i = 0;  // points, i < j
  int j = 0;
  int k = 0;  // aspect entry 1..64
  friend bool operator==(const AspectLine&, const AspectLine&) = default;
};

// For every pair of shown points, except two cusps, the first active aspect
// within the smaller of the pair orb and the aspect orb (with kOrbTolerance).
std::vector<AspectLine> FindAspectLines(const PointTable& points, const AspectTable& aspects,
                                        const ObjectOrbs& objectOrb, const AspectOrbs& aspectOrb);

enum class AspectStroke { kDouble, kTriple, kDashed, kDottedThick };
struct AspectStyle {
  int colour = 10;
  AspectStroke stroke = AspectStroke::kDouble;
};
// Strong aspects are entries 2, 3, 4 and 6; a negative entry takes the broken styles.
AspectStyle AspectStyleOf(int k, double entry);

}  // namespace chart
