// Aspect table, pair orbs, conjunction runs and aspect lines on plain data.
#include "astro/angular_relations.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "astro/glyph_placement.h"

namespace chart {
namespace {

// A chart with every point hidden except the bodies placed, all orbs 0 and all
// aspects off (entries of 1) unless a test sets them.
struct AspectSky {
  PointTable points{};
  BodyLongitudes longitudes{};
  SortedBodies sorted{};
  ObjectOrbs objectOrb{};
  AspectOrbs aspectOrb{};
  AspectTable aspects{};

  AspectSky() {
    points.fill(kHiddenPoint);
    longitudes.fill(kHiddenPoint);
    aspects.fill(1.0);
    aspects[0] = 0.0;  // conjunction on
  }
  void Place(int point, double lambda) {
    points[point] = lambda;
    if (point < kBodyCount) longitudes[point] = lambda;
  }
  void Sort() { sorted = SortBodies(points); }
};

TEST(AspectTable, TakesMajorAnglesThenMinorAnglesFromTwoOn) {
  ChartSettings settings;
  for (int k = 0; k < 7; ++k) settings.majorAngle[k] = 100 + k;
  for (int p = 0; p < 60; ++p) settings.minorAngle[p] = -200.0 - p;
  const AspectTable table = MakeAspectTable(settings);
  EXPECT_EQ(table[0], 100);
  EXPECT_EQ(table[6], 106);
  EXPECT_EQ(table[7], -202);   // minor aspect 2
  EXPECT_EQ(table[64], -259);  // minor aspect 59
}

TEST(AspectTable, EntriesOfOneAreOff) {
  const std::pair<double, bool> cases[] = {{1.0, false}, {-1.0, false}, {0.5, false},
                                           {0.0, false}, {1.001, true}, {-90, true}};
  for (const auto& [entry, active] : cases) EXPECT_EQ(AspectActive(entry), active) << entry;
}

TEST(PairOrb, Body3RuleAndSmallerOrb) {
  ObjectOrbs orb{};
  for (int p = 0; p < 17; ++p) orb[p] = 1.0 + p;  // point p has orb p + 1
  struct Case {
    int a, b;
    double expected;
  };
  const Case cases[] = {
      {3, 5, 4.0},     // body 3 with a planet: the orb of body 3
      {9, 3, 4.0},     // either order
      {3, 1, 4.0},     // bodies 1..9 count
      {3, 0, 1.0},     // body 0 is outside 1..9: the smaller orb
      {3, 10, 4.0},    // the smaller of 4 and 11
      {3, 14, 4.0},    // the ascendant: the smaller orb
      {8, 12, 9.0},    // no body 3: the smaller orb
      {16, 15, 16.0},  // point 16 has an orb of its own
      {3, 17, 0.0},    // points past 16 have orb 0
      {20, 25, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(PairOrb(orb, c.a, c.b), c.expected) << c.a << "," << c.b;
}

TEST(AspectLines, Body3PairOrbDecidesTheSquare) {
  // Body 3 orb 4, body 5 orb 1, a 90 degree entry with aspect orb 10: the pair orb
  // is 4, so 95 (deviation 5) draws nothing and 93 (deviation 3) a line.
  for (const auto& [lambda, drawn] : {std::pair{95.0, false}, std::pair{93.0, true}}) {
    AspectSky sky;
    sky.objectOrb[3] = 4;
    sky.objectOrb[5] = 1;
    sky.aspects[3] = 90;
    sky.aspectOrb[3] = 10;
    sky.Place(3, 0);
    sky.Place(5, lambda);
    const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
    if (drawn) {
      EXPECT_EQ(lines, (std::vector<AspectLine>{{3, 5, 3}})) << lambda;
    } else {
      EXPECT_TRUE(lines.empty()) << lambda;
    }
  }
}

TEST(AspectLines, OnlyTheFirstMatchingEntryIsDrawn) {
  AspectSky sky;
  sky.objectOrb.fill(8);
  sky.aspectOrb.fill(8);
  sky.aspects[2] = 60;
  sky.aspects[4] = 120;
  sky.aspects[9] = 119;  // also within orb, but after entry 4
  sky.Place(0, 10);
  sky.Place(6, 130);
  const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
  EXPECT_EQ(lines, (std::vector<AspectLine>{{0, 6, 4}}));
}

TEST(AspectLines, SeparationIsTheShorterArcAndOrbsAreInclusive) {
  struct Case {
    double a, b;
    bool drawn;
  };
  const Case cases[] = {
      {350, 80, true},  // 90 across 0 Aries
      {10, 280, true},  // 270 counts as 90
      {0, 92, true},    // deviation equal to the orb
      {0, 92.01, false},
  };
  for (const Case& c : cases) {
    AspectSky sky;
    sky.objectOrb.fill(2);
    sky.aspectOrb.fill(5);
    sky.aspects[3] = -90;  // the sign only selects the line style
    sky.Place(1, c.a);
    sky.Place(2, c.b);
    const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
    EXPECT_EQ(lines.size(), c.drawn ? 1u : 0u) << c.a << " " << c.b;
  }
}

TEST(AspectLines, InactiveEntriesAndHiddenPointsDrawNothing) {
  AspectSky sky;
  sky.objectOrb.fill(5);
  sky.aspectOrb.fill(5);
  sky.aspects[1] = 1;   // off, although 1 degree would match the pair below
  sky.aspects[2] = -1;  // off
  sky.Place(4, 100);
  sky.Place(7, 101);
  sky.points[8] = kHiddenPoint;  // hidden: never paired
  sky.longitudes[8] = 100;
  EXPECT_TRUE(FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb).empty());
}

TEST(AspectLines, CuspsEnterOnlyAtExactAngles) {
  // Points 17..25 have orb 0: cusp 3 (point 17) aspects only an exact angle.
  AspectSky sky;
  sky.objectOrb.fill(5);
  sky.aspectOrb.fill(5);
  sky.aspects[4] = 120;
  sky.Place(9, 10);
  sky.Place(17, 130);
  sky.Place(18, 130.5);
  const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
  EXPECT_EQ(lines, (std::vector<AspectLine>{{9, 17, 4}}));
}

// Two cusps (the ascendant and midheaven among them) are never paired: their
// angle is the house system's. With equal houses every pair is a multiple of 30,
// and no line may depend on how the sums rounded.
TEST(AspectLines, NoLinesBetweenTwoCusps) {
  AspectSky sky;
  sky.objectOrb.fill(5);
  sky.aspectOrb.fill(5);
  for (int k = 1; k <= 6; ++k) sky.aspects[k] = 30.0 * k;
  // Equal houses from 10.1: cusp i at 10.1 + 30 (i - 1), each as the sum the
  // program forms (rounding left in).
  const double cusp[13] = {0,          10.1,       40.1,  70.1,  100.1, 130.1, 160.1,
                           10.1 + 180, 40.1 + 180, 250.1, 280.1, 310.1, 340.1};
  sky.Place(14, cusp[1]);
  sky.Place(15, cusp[10]);
  for (int i = 2; i <= 9; ++i) sky.Place(14 + i, cusp[i]);
  sky.Place(24, cusp[11]);
  sky.Place(25, cusp[12]);
  EXPECT_TRUE(FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb).empty());
  // A body still meets the cusps: at the ascendant's trine it is drawn to the
  // ascendant (orb 5) and, exactly, to cusps 5 and 9 (orb 0).
  sky.Place(0, 130.1);
  const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
  ASSERT_FALSE(lines.empty());
  for (const AspectLine& line : lines) EXPECT_EQ(line.i, 0);
}

TEST(AspectLines, ABodyAndACuspMeetUpToRounding) {
  const struct {
    double body;
    bool drawn;
  } cases[] = {
      {250.0, true},         {250.0 + 2.8e-14, true},  // what a sum of degrees leaves behind
      {250.0 - 5e-10, true}, {250.0 + 2e-9, false},    // beyond the tolerance of an exact angle
      {250.001, false},
  };
  for (const auto& c : cases) {
    AspectSky sky;
    sky.objectOrb.fill(5);
    sky.aspectOrb.fill(5);
    sky.aspects[4] = 120;
    sky.Place(17, 130);  // cusp 3: orb 0
    sky.Place(2, c.body);
    const auto lines = FindAspectLines(sky.points, sky.aspects, sky.objectOrb, sky.aspectOrb);
    EXPECT_EQ(lines.size(), c.drawn ? 1u : 0u) << c.body - 250;
  }
}

TEST(AspectLines, SpreadBodiesAreTestedAtTheirSpreadLongitude) {
  // Bodies at 10, 11, 12, 13 spread to 8.2 .. 13.15; body 4 at 98.2 squares the
  // spread body 0 exactly, but not its true longitude 10.
  PointTable points{};
  BodyLongitudes longitudes{};
  ShowFlags show{};
  show.fill(0);
  const double at[] = {10, 11, 12, 13, 98.2};
  for (int k = 0; k < 5; ++k) {
    points[k] = longitudes[k] = at[k];
    show[k] = 1;
  }
  for (int k = 5; k < kBodyCount; ++k) points[k] = longitudes[k] = 200;
  PlaceBodyGlyphs(points, show, longitudes);
  AspectTable aspects{};
  aspects.fill(1);
  aspects[3] = 90;
  ObjectOrbs objectOrb{};
  objectOrb.fill(0.01);
  AspectOrbs aspectOrb{};
  aspectOrb.fill(0.01);
  const auto lines = FindAspectLines(points, aspects, objectOrb, aspectOrb);
  EXPECT_EQ(lines, (std::vector<AspectLine>{{0, 4, 3}}));
}

TEST(AspectStyle, ColoursAndStrokes) {
  struct Case {
    int k;
    double entry;
    int colour;
    AspectStroke stroke;
  };
  const Case cases[] = {
      {1, 30, 10, AspectStroke::kDouble},        {2, 60, 9, AspectStroke::kTriple},
      {3, 90, 9, AspectStroke::kTriple},         {4, 120, 9, AspectStroke::kTriple},
      {5, 150, 10, AspectStroke::kDouble},       {6, 180, 9, AspectStroke::kTriple},
      {20, 45, 10, AspectStroke::kDouble},       {1, -30, 13, AspectStroke::kDashed},
      {5, -150, 13, AspectStroke::kDashed},      {3, -90, 12, AspectStroke::kDottedThick},
      {6, -180, 12, AspectStroke::kDottedThick},
  };
  for (const Case& c : cases) {
    const AspectStyle style = AspectStyleOf(c.k, c.entry);
    EXPECT_EQ(style.colour, c.colour) << c.k << " " << c.entry;
    EXPECT_EQ(style.stroke, c.stroke) << c.k << " " << c.entry;
  }
}

// Circles of a sky whose bodies are given as (body, longitude, orb).
std::vector<ConjunctionCircle> CirclesOf(std::initializer_list<std::pair<int, double>> bodies,
                                         double orb, bool othersShownFarApart) {
  AspectSky sky;
  sky.objectOrb.fill(orb);
  if (othersShownFarApart) {
    for (int k = 0; k < kBodyCount; ++k) sky.Place(k, 100.0 + 17.0 * k);
  }
  for (const auto& [body, lambda] : bodies) sky.Place(body, lambda);
  sky.Sort();
  return FindConjunctionCircles(sky.sorted, sky.points, sky.longitudes, sky.objectOrb, sky.aspects);
}

TEST(ConjunctionCircles, TwoCloseBodiesMakeOneSmallCircleMidway) {
  for (const bool othersShown : {false, true}) {
    const auto circles = CirclesOf({{2, 40}, {6, 42}}, 3, othersShown);
    ASSERT_EQ(circles.size(), 1u) << othersShown;
    EXPECT_EQ(circles[0].radius, 20);
    EXPECT_EQ(circles[0].centreRadius, 140);
    EXPECT_DOUBLE_EQ(circles[0].mid, 41);
  }
}

TEST(ConjunctionCircles, LongRunsGetTheLargeCircle) {
  // Six bodies (e = 5) each within 2 of the next.
  const auto circles = CirclesOf({{0, 50}, {1, 51}, {2, 52.5}, {3, 54}, {4, 55}, {5, 56}}, 2, true);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].run.size(), 6u);
  EXPECT_EQ(circles[0].radius, 30);
  EXPECT_EQ(circles[0].centreRadius, 150);
  EXPECT_DOUBLE_EQ(circles[0].mid, 53);
}

TEST(ConjunctionCircles, RunAcrossAriesIsOneCircle) {
  for (const bool othersShown : {false, true}) {
    const auto circles = CirclesOf({{7, 358}, {8, 1}, {9, 2}}, 5, othersShown);
    ASSERT_EQ(circles.size(), 1u) << othersShown;
    EXPECT_EQ(circles[0].run.size(), 3u);
    EXPECT_DOUBLE_EQ(circles[0].mid, 360);  // 358 + 4 / 2 stays 360, the same angle as 0
  }
}

TEST(ConjunctionCircles, RunsAtBothEndsOfTheZodiacStaySeparate) {
  // Hidden bodies fill the end of S; the run at 300 and the run at 10 are drawn
  // each where it stands.
  const auto circles = CirclesOf({{0, 10}, {1, 12}, {2, 300}, {3, 302}}, 3, false);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].mid, 11);
  EXPECT_DOUBLE_EQ(circles[1].mid, 301);
}

TEST(ConjunctionCircles, DegenerateSkiesEnd) {
  // One shown body: no pair at all.
  EXPECT_TRUE(CirclesOf({{4, 10}}, 3, false).empty());
  // Every body in one place: every pair lies within its orb; one run of all.
  AspectSky sky;
  sky.objectOrb.fill(1);
  for (int k = 0; k < kBodyCount; ++k) sky.Place(k, 77);
  sky.Sort();
  const auto circles =
      FindConjunctionCircles(sky.sorted, sky.points, sky.longitudes, sky.objectOrb, sky.aspects);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].run.size(), 14u);
  EXPECT_EQ(circles[0].radius, 30);
  EXPECT_DOUBLE_EQ(circles[0].mid, 77);
}

TEST(ConjunctionCircles, OnlyWhenTheConjunctionIsOn) {
  AspectSky sky;
  sky.objectOrb.fill(3);
  sky.aspects[0] = 0.1;
  sky.Place(0, 10);
  sky.Place(1, 11);
  sky.Sort();
  EXPECT_TRUE(
      FindConjunctionCircles(sky.sorted, sky.points, sky.longitudes, sky.objectOrb, sky.aspects)
          .empty());
}

}  // namespace
}  // namespace chart
