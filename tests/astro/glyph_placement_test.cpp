// Body glyph placement on plain longitudes: hiding, sorting, grouping, merging,
// spreading and the radii.
#include "astro/glyph_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <vector>

#include "astro/angles.h"

namespace chart {
namespace {

// Bodies 0..13 at the given longitudes; bodies not listed sit far apart from each
// other and from the listed ones, 13 degrees apart from 180 on.
struct Sky {
  PointTable points{};
  BodyLongitudes longitudes{};
  ShowFlags show{};
};

Sky MakeSky(std::initializer_list<double> listed) {
  Sky sky;
  int k = 0;
  for (const double lambda : listed) sky.longitudes[k++] = lambda;
  for (int far = 0; k < kBodyCount; ++k, ++far) sky.longitudes[k] = 180.0 + 13.0 * far;
  for (int b = 0; b < kBodyCount; ++b) sky.points[b] = sky.longitudes[b];
  for (int p = kBodyCount; p < kPointCount; ++p) sky.points[p] = 30.0 * (p - kBodyCount);
  sky.show.fill(1);
  return sky;
}

// Bodies of each group, in group order.
std::vector<std::vector<int>> GroupBodiesOf(const GlyphLayout& layout) {
  std::vector<std::vector<int>> out;
  for (const auto& group : layout.groups) {
    std::vector<int> bodies;
    for (const int position : group) bodies.push_back(layout.sorted[position]);
    out.push_back(bodies);
  }
  return out;
}

const PlacedGlyph* GlyphOf(const GlyphLayout& layout, int body) {
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.body == body) return &glyph;
  }
  return nullptr;
}

int TimesDrawn(const GlyphLayout& layout, int body) {
  return static_cast<int>(std::count_if(layout.glyphs.begin(), layout.glyphs.end(),
                                        [body](const PlacedGlyph& g) { return g.body == body; }));
}

// Spread longitudes are sums of 1.65 or 1.25 steps: 1e-9 covers the rounding.
constexpr double kSpreadTolerance = 1e-9;

TEST(GlyphPlacement, FourCloseBodiesSpreadAroundTheirMiddle) {
  Sky sky = MakeSky({10, 11, 12, 13});
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  ASSERT_EQ(GroupBodiesOf(layout).front(), (std::vector<int>{0, 1, 2, 3}));
  const double spread[] = {8.2, 9.85, 11.5, 13.15};
  const int radius[] = {132, 150, 124, 142};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(sky.points[k], spread[k], kSpreadTolerance) << "body " << k;
    ASSERT_NE(GlyphOf(layout, k), nullptr);
    EXPECT_NEAR(GlyphOf(layout, k)->longitude, spread[k], kSpreadTolerance);
    EXPECT_EQ(GlyphOf(layout, k)->radius, radius[k]) << "body " << k;
  }
  // Lone bodies keep their longitude and sit at radius 132.
  EXPECT_EQ(sky.points[4], sky.longitudes[4]);
  EXPECT_EQ(GlyphOf(layout, 4)->radius, 132);
  EXPECT_EQ(layout.glyphs.size(), 14u);
}

TEST(GlyphPlacement, GroupsReachFiveDegreesFromTheirStart) {
  struct Case {
    std::initializer_list<double> longitudes;
    std::vector<std::vector<int>> groupsOfListed;  // groups holding listed bodies 0..2
  };
  const Case cases[] = {
      {{100, 105}, {{0, 1}}},
      {{100, 105.01}, {{0}, {1}}},
      // 18 is 8 degrees from 10: two groups 10-14 and 14-18, merged into one.
      {{10, 14, 18}, {{0, 1, 2}}},
      // Across 0 degrees Aries the gap is measured forwards.
      {{358, 2.5}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    Sky sky = MakeSky(c.longitudes);
    const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
    std::vector<std::vector<int>> listed;
    for (const auto& group : GroupBodiesOf(layout)) {
      if (group.front() < static_cast<int>(c.longitudes.size())) listed.push_back(group);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.groupsOfListed) << "first longitude " << *c.longitudes.begin();
  }
}

TEST(GlyphPlacement, MergeJoinsGroupsThatShareABody) {
  // Before merging: 10-14 and 14-18, the second starting where the first ends.
  Sky sky = MakeSky({10, 14, 18});
  HidePoints(sky.points, sky.show);
  const SortedBodies sorted = SortBodies(sky.points);
  BodyGroups groups = GroupBodies(sorted, sky.points, sky.longitudes);
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(groups[1], (std::vector<int>{1, 2}));
  MergeGroups(groups);
  EXPECT_EQ(groups[0], (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(groups[1], (std::vector<int>{3}));
}

TEST(GlyphPlacement, TwoMergeRoundsJoinChainsOfUpToFourGroups) {
  // Fourteen bodies 4 degrees apart make a chain of 13 pair groups; two rounds of
  // merging leave four groups that share their end bodies.
  Sky sky = MakeSky({100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152});
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  const std::vector<std::vector<int>> expected = {
      {0, 1, 2, 3, 4}, {4, 5, 6, 7, 8}, {8, 9, 10, 11, 12}, {12, 13}};
  EXPECT_EQ(GroupBodiesOf(layout), expected);
}

TEST(GlyphPlacement, ABodySharedByTwoGroupsIsDrawnOnce) {
  // The chain of the test above: bodies 4, 8 and 12 end one group and start the
  // next. Each is drawn once, with the first of its groups, and keeps the place
  // that group spread it to; the next group spreads and alternates its radii
  // around it as if it were there.
  Sky sky = MakeSky({100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152});
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(TimesDrawn(layout, k), 1) << "body " << k;
  // Group 0..4 spreads 1.65 apart from 104.7 around 108: body 4 at 111.3, radius 132.
  EXPECT_NEAR(sky.points[4], 111.3, kSpreadTolerance);
  EXPECT_NEAR(GlyphOf(layout, 4)->longitude, 111.3, kSpreadTolerance);
  EXPECT_EQ(GlyphOf(layout, 4)->radius, 132);
  // Group 4..8 runs from 111.3 to 132 (mid 121.65, start 118.35): body 5 in its
  // second place at radius 150.
  EXPECT_NEAR(sky.points[5], 118.35 + 1.65, kSpreadTolerance);
  EXPECT_EQ(GlyphOf(layout, 5)->radius, 150);
}

TEST(GlyphPlacement, HiddenBodiesAreLeftOut) {
  Sky sky = MakeSky({10, 12, 14});
  sky.show[1] = 0;
  sky.show[14] = 0;
  sky.show[16] = 0;
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  EXPECT_EQ(sky.points[1], kHiddenPoint);
  EXPECT_EQ(sky.points[14], kHiddenPoint);
  EXPECT_EQ(sky.points[15], 30.0);  // the midheaven stays shown
  for (int p = 16; p < kPointCount; ++p) EXPECT_EQ(sky.points[p], kHiddenPoint) << p;
  EXPECT_EQ(TimesDrawn(layout, 1), 0);
  EXPECT_EQ(GroupBodiesOf(layout).front(), (std::vector<int>{0, 2}));
  EXPECT_EQ(layout.sorted.back(), 1);  // hidden bodies close the sorted list
  EXPECT_EQ(layout.glyphs.size(), 13u);
}

TEST(GlyphPlacement, SortOrdersShownBodiesThenHiddenOnes) {
  Sky sky = MakeSky({50, 20, 20, 10});
  sky.show[0] = 0;
  sky.show[5] = 0;
  HidePoints(sky.points, sky.show);
  const SortedBodies sorted = SortBodies(sky.points);
  const SortedBodies expected = {3, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 0, 5};
  EXPECT_EQ(sorted, expected);
}

TEST(GlyphPlacement, LoneBodiesAllSitAtRadius132) {
  Sky sky = MakeSky({});
  for (int k = 0; k < kBodyCount; ++k) sky.points[k] = sky.longitudes[k] = 25.7 * k;
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  EXPECT_EQ(layout.groups.size(), 14u);
  ASSERT_EQ(layout.glyphs.size(), 14u);
  for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_EQ(glyph.radius, 132);
}

TEST(GlyphPlacement, GroupAcrossAriesIsDrawnOnce) {
  // With all 14 shown, the group from 357 runs past 0 Aries into the first
  // positions of S, which also start the first group; each body is drawn once.
  Sky sky = MakeSky({357, 359, 1, 3});
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(TimesDrawn(layout, k), 1) << "body " << k;
  // One group of four, spread around its middle at 360: 356.7 .. 1.65.
  const double spread[] = {356.7, 358.35, 360.0, 1.65};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(sky.points[k], spread[k], kSpreadTolerance) << k;
  EXPECT_EQ(GlyphOf(layout, 0)->radius, 132);
  EXPECT_EQ(GlyphOf(layout, 3)->radius, 142);
}

TEST(GlyphPlacement, GroupAcrossAriesWithHiddenBodiesIsDrawnOnce) {
  Sky sky = MakeSky({358, 1, 2});
  sky.show[12] = sky.show[13] = 0;
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(TimesDrawn(layout, k), 1) << "body " << k;
  EXPECT_EQ(GroupBodiesOf(layout).front(), (std::vector<int>{0, 1, 2}));
}

TEST(GlyphPlacement, HiddenBodiesDoNotBreakAChainAcrossAries) {
  // 355 .. 359 and 0.5 .. 3.5 chain into one group of seven through the group that
  // starts at 359, whether or not bodies at the end of S are hidden.
  for (const std::vector<int>& hidden : {std::vector<int>{}, {13}, {11, 12, 13}}) {
    Sky sky = MakeSky({355, 356.5, 358, 359, 0.5, 2, 3.5});
    for (const int k : hidden) sky.show[k] = 0;
    const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
    EXPECT_EQ(GroupBodiesOf(layout).front(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}))
        << hidden.size() << " hidden";
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(TimesDrawn(layout, k), 1) << k;
      // Around the middle 359.25, 1.25 degrees apart from 355.5.
      double spread = 355.5 + 1.25 * k;
      if (spread > 360) spread -= 360;
      EXPECT_NEAR(sky.points[k], spread, kSpreadTolerance) << k;
    }
  }
}

TEST(GlyphPlacement, LargeGroupsSpreadFinerOnThreeRadii) {
  // Seven bodies within 5 degrees: e = 6, 1.25 degrees apart around the middle.
  Sky sky = MakeSky({20, 20.5, 21, 22, 23, 24, 25});
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  const int radius[] = {168, 150, 132, 160, 142, 124, 168};
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(sky.points[k], 18.75 + 1.25 * k, kSpreadTolerance) << k;
    EXPECT_EQ(GlyphOf(layout, k)->radius, radius[k]) << k;
  }
}

TEST(GlyphPlacement, AllBodiesInOnePlaceMakeOneGroup) {
  // Every scan comes back to its own start; the group that wraps takes over the
  // first one, so each glyph is drawn once.
  Sky sky = MakeSky({});
  for (int k = 0; k < kBodyCount; ++k) sky.points[k] = sky.longitudes[k] = 100.0;
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  ASSERT_EQ(layout.groups.size(), 1u);
  EXPECT_EQ(layout.groups[0].size(), 14u);
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(TimesDrawn(layout, k), 1) << k;
}

TEST(GlyphPlacement, NothingShownDrawsNothing) {
  Sky sky = MakeSky({10, 11});
  sky.show.fill(0);
  const GlyphLayout layout = PlaceBodyGlyphs(sky.points, sky.show, sky.longitudes);
  EXPECT_TRUE(layout.groups.empty());
  EXPECT_TRUE(layout.glyphs.empty());
  for (const double point : sky.points) EXPECT_EQ(point, kHiddenPoint);
}

TEST(GlyphPlacement, RandomCrowdedSkiesDrawEveryShownBodyOnce) {
  // Seeded random skies: most bodies within 12 degrees of one place (anywhere,
  // 0 Aries included), some on whole degrees, some hidden.
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> anywhere(0, 360);
  std::uniform_real_distribution<double> near(-12, 12);
  std::uniform_int_distribution<int> oneIn6(0, 5);
  for (int sky = 0; sky < 20000; ++sky) {
    PointTable points{};
    BodyLongitudes longitudes{};
    ShowFlags show{};
    show.fill(1);
    const double centre = anywhere(random);
    for (int k = 0; k < kBodyCount; ++k) {
      double lambda = oneIn6(random) == 0 ? anywhere(random) : centre + near(random);
      if (oneIn6(random) == 0) lambda = std::round(lambda);
      points[k] = longitudes[k] = astro::Reduce360(lambda);
      if (oneIn6(random) == 0) show[k] = 0;
    }
    const GlyphLayout layout = PlaceBodyGlyphs(points, show, longitudes);
    for (int k = 0; k < kBodyCount; ++k) {
      ASSERT_EQ(TimesDrawn(layout, k), show[k] != 0 ? 1 : 0) << "sky " << sky << " body " << k;
      if (show[k] != 0) {
        ASSERT_GE(points[k], 0) << "sky " << sky;
        ASSERT_LE(points[k], 360) << "sky " << sky;
      }
    }
  }
}

}  // namespace
}  // namespace chart
