// The aspects of the wheel as a table: every pair the wheel joins by a line or
// encloses in one conjunction circle, with the aspect's angle, the orb the pair
// holds in the sky and whether the orb is closing (applying) or opening
// (separating). Pure functions over the data the wheel was drawn from.
#pragma once

#include <array>
#include <vector>

#include "astro/angular_relations.h"
#include "astro/houses/cusp_set.h"

namespace chart {

using BodyMotions = std::array<double, kBodyCount>;  // degrees per day, body order

struct GridAspect {
  int i = 0;  // PointTable points, i < j
  int j = 0;
  int k = 0;         // aspect entry: 0 the conjunction, 1..64 a line
  double angle = 0;  // degrees
  double orb = 0;    // |separation - angle| of the true longitudes, degrees
  bool applying = false;
  friend bool operator==(const GridAspect&, const GridAspect&) = default;
};

// `wheelPoints` and `sorted` are the PointTable and S as the glyph placement left
// them (hidden points 500, crowded bodies at their spread longitudes): the pairs
// are exactly the wheel's. The orbs and the motions are those of the true
// longitudes; the cusps stand still (their daily motion is not in the chart files).
// Lines come first in the wheel's order, then the conjunctions: every pair of one
// circle's run that lies within its pair orb.
std::vector<GridAspect> WheelAspects(const PointTable& wheelPoints, const SortedBodies& sorted,
                                     const BodyLongitudes& trueLongitude,
                                     const BodyMotions& dailyMotion, const AspectTable& aspects,
                                     const ObjectOrbs& objectOrb, const AspectOrbs& aspectOrb);

// Applying when the separation moves towards the exact angle: `separation` is the
// longitude of the second point less that of the first, the motions in degrees per
// day. An exact aspect, or one whose points keep their distance, separates.
bool IsApplying(double separation, double angle, double firstMotion, double secondMotion);

// The house (1..12) a longitude stands in: house i runs from cusp i up to, not
// including, cusp i + 1 (cusp 13 is cusp 1), so a point exactly on a cusp belongs
// to the house that begins there. 0 when the cusps enclose no house of it (all
// twelve equal).
int HouseOfLongitude(double longitude, const houses::CuspSet& cusps);

}  // namespace chart
