// The aspects of the wheel as a table, applying and separating, and the house of
// a longitude, on plain data.
#include "astro/relation_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/glyph_placement.h"

namespace chart {
namespace {

TEST(AspectGridTest, ApplyingWhenTheDistanceMovesTowardsTheExactAngle) {
  struct Case {
    double separation, angle, firstMotion, secondMotion;
    bool applying;
    const char* what;
  };
  const Case cases[] = {
      {92, 90, 1.0, 0.0, true, "the first body catches up on a wide square"},
      {92, 90, 0.0, 1.0, false, "the second body runs away from a wide square"},
      {88, 90, 0.0, 1.0, true, "a narrow square opens towards exact"},
      {88, 90, 1.0, 0.0, false, "a narrow square closes further"},
      {-92, 90, 0.0, -1.0, false, "the same wide square seen the other way round"},
      {-92, 90, 0.0, 1.0, true, "the second body moves back towards exact"},
      {2, 0, 13.0, 1.0, true, "the Moon behind the Sun overtakes it"},
      {-2, 0, 13.0, 1.0, false, "the Moon past the Sun draws away"},
      {3, 0, 1.0, -0.5, true, "a retrograde body ahead comes back to meet the other"},
      {179, 180, 0.5, 0.0, false, "an opposition whose gap shrinks away from 180"},
      {179, 180, 0.0, 0.5, true, "an opposition whose gap grows towards 180"},
      {90, 90, 1.0, 0.0, false, "an exact aspect separates"},
      {92, 90, 1.0, 1.0, false, "bodies that keep their distance"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsApplying(c.separation, c.angle, c.firstMotion, c.secondMotion), c.applying)
        << c.what;
  }
}

TEST(AspectGridTest, HouseOfALongitudeRunsFromItsCuspToTheNext) {
  // Unequal houses across 0 Aries: cusp 1 at 350, cusp 2 at 20, ..., cusp 12 at 320.
  houses::CuspSet cusps{};
  const double start[13] = {0, 350, 20, 45, 80, 120, 150, 170, 200, 225, 260, 300, 320};
  for (int i = 1; i <= 12; ++i) cusps[i] = start[i];
  struct Case {
    double longitude;
    int house;
  };
  const Case cases[] = {
      {350, 1},  {355, 1},    {0, 1},   {19.999, 1}, {20, 2},  {44.9, 2},   {45, 3},
      {320, 12}, {349.9, 12}, {360, 1}, {-5, 1},     {200, 8}, {199.99, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HouseOfLongitude(c.longitude, cusps), c.house) << c.longitude;
  // A derived cusp of exactly 360 is 0 Aries.
  cusps[1] = 360;
  EXPECT_EQ(HouseOfLongitude(0, cusps), 1);
  EXPECT_EQ(HouseOfLongitude(19, cusps), 1);
  EXPECT_EQ(HouseOfLongitude(359, cusps), 12);
  houses::CuspSet same{};
  same.fill(100);
  EXPECT_EQ(HouseOfLongitude(50, same), 0);
}

// The points of a small sky, all other points hidden, as the glyph placement
// leaves them.
struct Sky {
  PointTable points{};
  BodyLongitudes longitudes{};
  BodyMotions motions{};
  ObjectOrbs objectOrb{};
  AspectOrbs aspectOrb{};
  AspectTable aspects{};
  SortedBodies sorted{};
  Sky() {
    points.fill(kHiddenPoint);
    longitudes.fill(kHiddenPoint);
    aspects.fill(1.0);
    aspects[0] = 0.0;
    objectOrb.fill(6);
    aspectOrb.fill(6);
  }
  void Body(int k, double longitude, double motion) {
    points[k] = longitudes[k] = longitude;
    motions[k] = motion;
  }
  std::vector<GridAspect> Aspects() {
    ShowFlags show{};
    for (int k = 0; k < kBodyCount; ++k) show[k] = points[k] < 360 ? 1 : 0;
    sorted = PlaceBodyGlyphs(points, show, longitudes).sorted;
    return WheelAspects(points, sorted, longitudes, motions, aspects, objectOrb, aspectOrb);
  }
};

TEST(AspectGridTest, SpreadBodiesKeepTheirLinesButShowTheirTrueOrbs) {
  // Four bodies within 3 degrees are spread on the wheel; a fifth opposite them.
  Sky sky;
  sky.aspects[3] = 180;  // the opposition
  for (int k = 0; k < 4; ++k) sky.Body(k, 100 + k, 0.0);
  sky.Body(9, 281.5, 1.0);  // the Sun, opposite the middle of the group
  const std::vector<GridAspect> grid = sky.Aspects();
  // Oppositions from the group to the Sun, then the conjunctions of the group.
  int oppositions = 0;
  int conjunctions = 0;
  for (const GridAspect& a : grid) {
    if (a.k == 3) {
      ++oppositions;
      EXPECT_EQ(a.j, 9);
      EXPECT_NEAR(a.orb, std::fabs(281.5 - 180 - (100 + a.i)), 1e-9) << a.i;
    } else {
      ASSERT_EQ(a.k, 0);
      ++conjunctions;
      EXPECT_LE(a.orb, 6.0);
      EXPECT_NEAR(a.orb, a.j - a.i, 1e-9);  // the true distance, not the spread one
    }
  }
  EXPECT_EQ(oppositions, 4);
  EXPECT_EQ(conjunctions, 6);  // every pair of the run lies within 6 degrees
  // Switching the conjunction off leaves the lines only.
  sky.aspects[0] = 5;
  for (const GridAspect& a : sky.Aspects()) EXPECT_NE(a.k, 0);
}

}  // namespace
}  // namespace chart
