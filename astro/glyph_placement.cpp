#include "astro/glyph_placement.h"

#include <algorithm>
#include <cmath>

namespace chart {

void HidePoints(PointTable& points, const ShowFlags& showFlag) {
  for (int k = 0; k < kBodyCount; ++k) {
    if (showFlag[k] == 0) points[k] = kHiddenPoint;
  }
  if (showFlag[kAscendantPoint] == 0) points[kAscendantPoint] = kHiddenPoint;
  if (showFlag[kMidheavenPoint] == 0) points[kMidheavenPoint] = kHiddenPoint;
  if (showFlag[kOtherCuspsPoint] == 0) {
    for (int p = kOtherCuspsPoint; p < kPointCount; ++p) points[p] = kHiddenPoint;
  }
}

SortedBodies SortBodies(const PointTable& points) {
  SortedBodies sorted{};
  for (int k = 0; k < kBodyCount; ++k) sorted[k] = k;
  std::stable_sort(sorted.begin(), sorted.end(), [&points](int a, int b) {
    const bool hiddenA = IsHiddenPoint(points[a]);
    const bool hiddenB = IsHiddenPoint(points[b]);
    if (hiddenA != hiddenB) return hiddenB;
    if (hiddenA) return false;  // hidden bodies keep their body order
    return points[a] < points[b];
  });
  return sorted;
}

BodyGroups GroupBodies(const SortedBodies& sorted, const PointTable& points,
                       const BodyLongitudes& trueLongitude) {
  const auto hidden = [&](int position) { return IsHiddenPoint(points[sorted[position]]); };
  BodyGroups groups;
  int count = 0;
  int previousCount = 0;
  int i = 0;
  while (true) {
    while (i < kBodyCount && hidden(i)) ++i;
    if (i >= kBodyCount) break;

    // Hidden bodies fill the end of S. The scan passes over them into the start of
    // S and grouping goes on after them, so that groups across 0 degrees Aries come
    // out as if the hidden bodies were not there at all.
    std::vector<int> group{i};
    int last = i + 1;
    bool tookPastEnd = false;  // the scan took a member from the start of S
    bool wrapped = false;
    int j = i + 1;
    while (true) {
      if (j >= kBodyCount) {
        j -= kBodyCount;
        wrapped = true;
      }
      if (j == i) break;
      if (hidden(j)) {
        ++j;
        continue;
      }
      double delta = trueLongitude[sorted[j]] - trueLongitude[sorted[i]];
      if (delta < 0) delta += 360.0;
      if (delta > kGroupReach) break;
      group.push_back(j);
      ++count;
      last = j;
      if (wrapped) tookPastEnd = true;
      ++j;
    }

    // A lone start right after a group with members is that group's last body.
    if (!(previousCount > 0 && count == 0)) groups.push_back(std::move(group));
    previousCount = count;
    count = 0;
    if (tookPastEnd) break;
    i = last;
    if (i >= kBodyCount) break;
  }
  return groups;
}

void MergeGroups(BodyGroups& groups) {
  for (int round = 0; round < 2; ++round) {
    for (std::size_t g = 1; g < groups.size(); ++g) {
      std::vector<int>& before = groups[g - 1];
      std::vector<int>& group = groups[g];
      if (before.empty() || group.empty() || group.front() != before.back()) continue;
      // A group wrapping onto itself never lists a position twice.
      for (std::size_t m = 1; m < group.size(); ++m) {
        if (std::find(before.begin(), before.end(), group[m]) == before.end()) {
          before.push_back(group[m]);
        }
      }
      group.clear();
    }
    std::erase_if(groups, [](const std::vector<int>& group) { return group.empty(); });
  }
}

void FoldWrappedGroup(BodyGroups& groups) {
  const auto wraps = [](const std::vector<int>& group) {
    for (std::size_t m = 1; m < group.size(); ++m) {
      if (group[m] < group[m - 1]) return true;
    }
    return false;
  };
  const auto found = std::find_if(groups.begin() + (groups.empty() ? 0 : 1), groups.end(), wraps);
  if (groups.empty() || found == groups.end()) return;
  std::vector<int> folded = *found;
  for (const int position : groups.front()) {
    if (std::find(folded.begin(), folded.end(), position) == folded.end()) {
      folded.push_back(position);
    }
  }
  groups.erase(found);
  groups.front() = std::move(folded);
}

std::vector<PlacedGlyph> SpreadGroups(const BodyGroups& groups, const SortedBodies& sorted,
                                      PointTable& points) {
  // Two merge rounds leave a longer chain in groups that share their end bodies.
  // Such a body is drawn once, with the first of its groups, and keeps the place
  // that group gave it; the next group still counts it for its spread and radii.
  std::array<bool, kBodyCount> placed{};
  std::vector<PlacedGlyph> glyphs;
  for (const std::vector<int>& group : groups) {
    if (group.empty()) continue;
    const int e = static_cast<int>(group.size()) - 1;
    const auto body = [&](int q) { return sorted[group[q]]; };
    int radiusState = 128;
    int step = 4;
    if (e >= 3) {
      const double first = points[body(0)];
      double span = points[body(e)] - first;
      if (span < 0) span += 360.0;
      double mid = first + span / 2;
      if (mid > 360.0) mid -= 360.0;
      // Four to six glyphs 1.65 degrees apart, seven or more 1.25 apart.
      const double halfStep = e <= 5 ? 3.3 : 3.75;
      const double spacing = e <= 5 ? 1.65 : 1.25;
      const int h = e <= 5 ? (e / 2 + 1) / 2 : (e / 3 + 1) / 2;
      double start = mid - halfStep * h;
      if (start < 0) start += 360.0;
      for (int q = 0; q <= e; ++q) {
        double lambda = start + spacing * q;
        if (lambda > 360.0) lambda -= 360.0;
        if (!placed[body(q)]) points[body(q)] = lambda;
      }
      if (e >= 6) radiusState = 164;
    }
    for (int q = 0; q <= e; ++q) {
      if (!placed[body(q)]) glyphs.push_back({body(q), points[body(q)], radiusState + step});
      placed[body(q)] = true;
      if (e < 6) {
        if (radiusState == 146) {
          radiusState = 128;
          step = -step;
        } else {
          radiusState = 146;
        }
      } else if (radiusState == 164) {
        radiusState = 146;
      } else if (radiusState == 146) {
        radiusState = 128;
      } else {
        radiusState = 164;
        step = -step;
      }
    }
  }
  return glyphs;
}

BodyLongitudes TrueLongitudes(const ChartRecord& chart) {
  BodyLongitudes longitudes{};
  for (int k = 0; k < kBodyCount; ++k) longitudes[k] = chart.bodies[k].longitude;
  return longitudes;
}

GlyphLayout PlaceBodyGlyphs(PointTable& points, const ShowFlags& showFlag,
                            const BodyLongitudes& trueLongitude) {
  GlyphLayout layout;
  HidePoints(points, showFlag);
  layout.sorted = SortBodies(points);
  layout.groups = GroupBodies(layout.sorted, points, trueLongitude);
  MergeGroups(layout.groups);
  FoldWrappedGroup(layout.groups);
  layout.glyphs = SpreadGroups(layout.groups, layout.sorted, points);
  return layout;
}

}  // namespace chart
