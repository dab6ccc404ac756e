// Placement of the body glyphs in the ring between radius 124 and 168: hiding of
// switched-off points, the sorted list S, groups of close bodies, their merging
// and the spreading of crowded groups. Pure functions over plain data; the chart
// screen draws what they return.
#pragma once

#include <array>
#include <vector>

#include "astro/chart_record.h"
#include "astro/wheel_geometry.h"

namespace chart {

using SortedBodies = std::array<int, kBodyCount>;
using BodyLongitudes = std::array<double, kBodyCount>;  // true longitudes, body order
using ShowFlags = std::array<int, 24>;
// Each group lists positions of S; its first entry is its start.
using BodyGroups = std::vector<std::vector<int>>;

// Bodies closer than this (degrees from the start of a group) join the group.
constexpr double kGroupReach = 5.0;

// Sets the points switched off in showFlag to the hidden value 500.
void HidePoints(PointTable& points, const ShowFlags& showFlag);

// S: the shown bodies by ascending longitude (ties: lower body first), then the
// hidden bodies by body number.
SortedBodies SortBodies(const PointTable& points);

// Groups of neighbours within kGroupReach of each group's start, built along S;
// a group may run past 0 degrees Aries into the first positions of S. Hidden
// bodies (the end of S) are passed over as if they were not there.
BodyGroups GroupBodies(const SortedBodies& sorted, const PointTable& points,
                       const BodyLongitudes& trueLongitude);

// Two rounds of joining a group to the one before it when it starts with the
// position that ends that one.
void MergeGroups(BodyGroups& groups);

// A group that runs past 0 degrees Aries takes over the first group, whose bodies
// it would otherwise draw a second time.
void FoldWrappedGroup(BodyGroups& groups);

struct PlacedGlyph {
  int body = 0;
  double longitude = 0;  // the PointTable value it is drawn at
  int radius = 0;
};

// Spreads groups of four or more bodies around their middle (writing the spread
// longitudes into the PointTable) and gives every member its radius. A body that
// ends one group and starts the next is placed and drawn by the first only.
std::vector<PlacedGlyph> SpreadGroups(const BodyGroups& groups, const SortedBodies& sorted,
                                      PointTable& points);

struct GlyphLayout {
  SortedBodies sorted{};
  BodyGroups groups;
  std::vector<PlacedGlyph> glyphs;  // in drawing order
};

// The BodyTable longitudes of a chart (the Moon as a given midheaven may have moved it).
BodyLongitudes TrueLongitudes(const ChartRecord& chart);

// The whole placement: hide, sort, group, merge, fold, spread.
GlyphLayout PlaceBodyGlyphs(PointTable& points, const ShowFlags& showFlag,
                            const BodyLongitudes& trueLongitude);

}  // namespace chart
