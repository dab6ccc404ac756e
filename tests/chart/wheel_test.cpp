// Pixel checks of the wheel geometry in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/wheel_geometry.h"
#include "chart/chart_screen.h"
#include "tests/chart/chart_draw_fixture.h"

namespace chart {
namespace {

using testing::ChartScreenTest;
using testing::EqualHouseChart;
using testing::PixelAt;
using testing::PlaceholderIndexAt;
using testing::TextShownAt;

std::vector<std::uint8_t> Screen() {
  return {gfx::Framebuffer(), gfx::Framebuffer() + gfx::kScreenWidth * gfx::kScreenHeight};
}

void DrawChartWheel(ChartState& state) {
  gfx::ClearDevice();
  BuildPointTable(state);
  DrawWheel(state);
}

TEST(WheelGeometry, ScreenAnglesAndRounding) {
  const WheelFrame right = MakeWheelFrame(374, 239, 1, [] {
    CuspSet c{};
    c[1] = 10;
    c[7] = 190;
    return c;
  }());
  WheelFrame left = right;
  left.direction = -1;
  left.reference = 190;
  struct Case {
    double lambda, right, left;
  };
  const Case cases[] = {
      {10, 0, -180}, {15, 5, -185}, {190, 180, 0}, {5, 355, -175}, {370, 0, -180}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ScreenAngle(right, c.lambda), c.right) << c.lambda;
    EXPECT_DOUBLE_EQ(ScreenAngle(left, c.lambda), c.left) << c.lambda;
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(WheelPoint(right, 100, 90), (Pixel{374, 339}));  // y grows downwards
  // An unchecked wheelDirection draws as its sign and never reads past the cusps.
  CuspSet cusps{};
  cusps[1] = 1;
  cusps[7] = 181;
  EXPECT_EQ(MakeWheelFrame(0, 0, 0, cusps).reference, 1);
  EXPECT_EQ(MakeWheelFrame(0, 0, -5, cusps).reference, 181);
}

TEST(WheelGeometry, PositionInSign) {
  struct Case {
    double lambda;
    int sign, degrees, minutes;
  };
  const Case cases[] = {
      {0, 0, 0, 0},       {359.99, 11, 29, 59}, {360, 0, 0, 0},
      {45.5, 1, 15, 30},  {29.9999, 0, 29, 60},  // minutes round, degrees truncate
      {123.25, 4, 3, 15},
  };
  for (const Case& c : cases) {
    const SignPosition pos = PositionInSign(c.lambda);
    EXPECT_EQ(pos.sign, c.sign) << c.lambda;
    EXPECT_EQ(pos.degrees, c.degrees) << c.lambda;
    EXPECT_EQ(pos.minutes, c.minutes) << c.lambda;
  }
}

// The side tables never write 60 minutes: the last half minute of a degree carries
// into the degree, and at 30 degrees into the next sign.
TEST(WheelGeometry, ShownPositionCarriesTheMinute) {
  struct Case {
    double lambda;
    int sign, degrees, minutes;
  };
  const Case cases[] = {
      {29.9999, 1, 0, 0},   {359.9996, 0, 0, 0}, {15.995, 0, 16, 0}, {15.99, 0, 15, 59},
      {359.99, 11, 29, 59}, {59.9999, 2, 0, 0},  {0, 0, 0, 0},       {360, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SignPosition pos = ShownPosition(c.lambda);
    EXPECT_EQ(pos.sign, c.sign) << c.lambda;
    EXPECT_EQ(pos.degrees, c.degrees) << c.lambda;
    EXPECT_EQ(pos.minutes, c.minutes) << c.lambda;
  }
  // What the wheel needs, the sign a longitude stands in, does not carry.
  EXPECT_EQ(PositionInSign(29.9999).sign, 0);
}

class WheelTest : public ChartScreenTest {};

TEST_F(WheelTest, AscendantAtTheRightForDirectionPlusOne) {
  ChartState state = EqualHouseChart(10, 1);
  state.view.currentCusps[10] = 310;  // screen angle 300: the labels fit on the screen
  state.view.currentCusps[4] = 130;
  DrawChartWheel(state);
  const int cx = state.view.centreX;
  const int cy = state.view.centreY;
  // Cusp 1 from radius 170 to 250 along the row of the centre, doubled below.
  for (int x = cx + 171; x <= cx + 249; ++x) {
    ASSERT_EQ(PixelAt(x, cy), gfx::kWhite) << x;
    ASSERT_EQ(PixelAt(x, cy + 1), gfx::kWhite) << x;
  }
  EXPECT_TRUE(TextShownAt(cx + 240, cy - 10, "ASC"));
  EXPECT_TRUE(TextShownAt(cx - 260, cy - 10, "DSC"));
  const WheelFrame frame = MakeWheelFrame(state);
  const Pixel mc = WheelPoint(frame, 250, 300);
  const Pixel ic = WheelPoint(frame, 250, 120);
  EXPECT_TRUE(TextShownAt(mc.x + 7, mc.y + 8, "MC"));
  EXPECT_TRUE(TextShownAt(ic.x + 5, ic.y - 14, "IC"));
}

TEST_F(WheelTest, AscendantAtTheLeftForDirectionMinusOne) {
  ChartState state = EqualHouseChart(10, -1);
  DrawChartWheel(state);
  const int cx = state.view.centreX;
  const int cy = state.view.centreY;
  for (int x = cx - 249; x <= cx - 171; ++x) ASSERT_EQ(PixelAt(x, cy), gfx::kWhite) << x;
  EXPECT_TRUE(TextShownAt(cx - 260, cy - 10, "ASC"));
  EXPECT_TRUE(TextShownAt(cx + 240, cy - 10, "DSC"));
}

TEST_F(WheelTest, CirclesAtTheirRadii) {
  ChartState state = EqualHouseChart(10, 1);
  DrawChartWheel(state);
  const WheelFrame frame = MakeWheelFrame(state);
  // At screen angle 15 no cusp or sign boundary is near; rasterisation may put the
  // circle one pixel off the exact radius.
  for (const int r : {230, 206, 178, 115}) {
    const Pixel at = WheelPoint(frame, r, 15);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) found |= PixelAt(at.x + dx, at.y + dy) == gfx::kWhite;
    }
    EXPECT_TRUE(found) << "radius " << r;
  }
  EXPECT_EQ(PixelAt(state.view.centreX + 240, state.view.centreY + 40), gfx::kBlack);  // outside
}

TEST_F(WheelTest, SectorsFilledFromTheAscendantsSign) {
  // Ascendant 10 Aries: Aries, Gemini, ... colour 13; Taurus, Cancer, ... colour 0.
  // With d = -1 the Aries sector lies left, 5 degrees below the horizontal.
  for (const int direction : {1, -1}) {
    ChartState state = EqualHouseChart(10, direction);
    DrawChartWheel(state);
    const int cx = state.view.centreX;
    const int cy = state.view.centreY;
    const int x = direction > 0 ? cx + 189 : cx - 189;
    EXPECT_EQ(PixelAt(x, cy + 17), gfx::kLightMagenta) << direction;  // Aries, 15
    const WheelFrame frame = MakeWheelFrame(state);
    for (int s = 0; s < 12; ++s) {
      const Pixel at = WheelPoint(frame, 185, ScreenAngle(frame, 30.0 * s + 8));
      EXPECT_EQ(PixelAt(at.x, at.y), s % 2 == 0 ? gfx::kLightMagenta : gfx::kBlack)
          << "sign " << s << " direction " << direction;
    }
  }
  // Ascendant in Taurus: Taurus is filled, Aries not.
  ChartState state = EqualHouseChart(50, 1);
  DrawChartWheel(state);
  const WheelFrame frame = MakeWheelFrame(state);
  const Pixel aries = WheelPoint(frame, 185, ScreenAngle(frame, 8));
  const Pixel taurus = WheelPoint(frame, 185, ScreenAngle(frame, 38));
  EXPECT_EQ(PixelAt(aries.x, aries.y), gfx::kBlack);
  EXPECT_EQ(PixelAt(taurus.x, taurus.y), gfx::kLightMagenta);
}

TEST_F(WheelTest, SignGlyphsAndHouseNumbersInPlace) {
  for (const int direction : {1, -1}) {
    ChartState state = EqualHouseChart(10, direction);
    DrawChartWheel(state);
    const WheelFrame frame = MakeWheelFrame(state);
    for (int s = 1; s <= 12; ++s) {
      const Pixel at = WheelPoint(frame, 192, ScreenAngle(frame, 30.0 * s - 15));
      EXPECT_EQ(PlaceholderIndexAt(at.x - 7, at.y - 10), s) << "sign " << s;
    }
    // Equal houses: house i in the middle of its 30 degrees, below the horizon
    // for houses 1..6 in both directions.
    for (int i = 1; i <= 12; ++i) {
      const Pixel at = WheelPoint(frame, 218, ScreenAngle(frame, 10 + 30.0 * (i - 1) + 15));
      EXPECT_EQ(PlaceholderIndexAt(at.x - 8, at.y - 6), i) << "house " << i;
      if (i <= 6) {
        EXPECT_GT(at.y, state.view.centreY) << "house " << i;
      }
    }
  }
}

TEST_F(WheelTest, DirectionMinusOneIsTheMirrorImage) {
  // Without glyphs and body ticks the two wheels mirror each other about the
  // vertical through the centre, up to the labels outside the outer circle.
  ChartState right = EqualHouseChart(23.4, 1);
  ChartState left = EqualHouseChart(23.4, -1);
  for (ChartState* state : {&right, &left}) {
    state->view.glyphs = {};
    for (int k = 0; k < kBodyCount; ++k) state->settings.showFlag[k] = 0;
  }
  DrawChartWheel(right);
  const std::vector<std::uint8_t> a = Screen();
  DrawChartWheel(left);
  const std::vector<std::uint8_t> b = Screen();
  const int cx = right.view.centreX;
  const int cy = right.view.centreY;
  int compared = 0;
  int differing = 0;
  for (int y = cy - 229; y <= cy + 229; ++y) {
    for (int dx = -229; dx <= 229; ++dx) {
      if (dx * dx + (y - cy) * (y - cy) > 229 * 229) continue;
      ++compared;
      differing += a[y * gfx::kScreenWidth + cx + dx] != b[y * gfx::kScreenWidth + cx - dx];
    }
  }
  // Rounded points that fall on a half pixel may go either way: allow 0.1 %.
  EXPECT_LT(differing, compared / 1000) << differing << " of " << compared;
}

TEST_F(WheelTest, BodyTicksOnlyForShownBodies) {
  // The difference between a chart with body 5 shown and hidden is its two ticks.
  ChartState shown = EqualHouseChart(10, 1);
  shown.chart.bodies[5].longitude = 115;  // screen angle 105, away from every cusp
  ChartState hidden = shown;
  hidden.settings.showFlag[5] = 0;
  DrawChartWheel(shown);
  const std::vector<std::uint8_t> a = Screen();
  DrawChartWheel(hidden);
  const std::vector<std::uint8_t> b = Screen();
  const WheelFrame frame = MakeWheelFrame(shown);
  const Pixel inner = WheelPoint(frame, 116.5, 105);
  const Pixel outer = WheelPoint(frame, 176.5, 105);
  int nearInner = 0;
  int nearOuter = 0;
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    if (a[i] == b[i]) continue;
    const int x = i % gfx::kScreenWidth;
    const int y = i / gfx::kScreenWidth;
    const bool byInner = std::abs(x - inner.x) <= 3 && std::abs(y - inner.y) <= 3;
    const bool byOuter = std::abs(x - outer.x) <= 3 && std::abs(y - outer.y) <= 3;
    EXPECT_TRUE(byInner || byOuter) << x << "," << y;
    nearInner += byInner;
    nearOuter += byOuter;
    EXPECT_EQ(a[i], gfx::kWhite);
  }
  EXPECT_GT(nearInner, 0);
  EXPECT_GT(nearOuter, 0);
}

TEST_F(WheelTest, BodyOnTheAscendantTicksOnItsLine) {
  ChartState on = EqualHouseChart(10, 1);
  on.chart.bodies[0].longitude = 10;
  ChartState off = on;
  off.settings.showFlag[0] = 0;
  DrawChartWheel(on);
  const std::vector<std::uint8_t> a = Screen();
  DrawChartWheel(off);
  const std::vector<std::uint8_t> b = Screen();
  const int cx = on.view.centreX;
  const int cy = on.view.centreY;
  int differing = 0;
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    if (a[i] == b[i]) continue;
    ++differing;
    const int x = i % gfx::kScreenWidth;
    const int y = i / gfx::kScreenWidth;
    // Only the inner tick shows; the outer one lies on the cusp line itself.
    EXPECT_TRUE(x >= cx + 115 && x <= cx + 118 && (y == cy || y == cy + 1)) << x << "," << y;
  }
  EXPECT_GT(differing, 0);
}

TEST_F(WheelTest, BodyGlyphsOnTheirRadiiWithTheRetrogradeMark) {
  for (const int direction : {1, -1}) {
    ChartState state = EqualHouseChart(10, direction);
    state.chart.bodies[2].dailyMotion = -0.1;
    for (int k = 10; k < 14; ++k) state.chart.bodies[k].longitude = 100.0 + k;  // 110..113
    gfx::ClearDevice();
    BuildPointTable(state);
    PlaceAndDrawBodyGlyphs(state);
    EXPECT_EQ(PlaceholderIndexAt(state.view.centreX - 6, state.view.centreY - 9), 17);
    const WheelFrame frame = MakeWheelFrame(state);
    // Lone bodies at radius 132; bodies 10..13 spread to 108.2 .. 113.15 on the
    // radii 132, 150, 124, 142.
    const int radius[] = {132, 150, 124, 142};
    for (int k = 0; k < kBodyCount; ++k) {
      const int r = k < 10 ? 132 : radius[k - 10];
      const double lambda = k < 10 ? 200.0 + 11.0 * k : 108.2 + 1.65 * (k - 10);
      const Pixel at = WheelPoint(frame, r, ScreenAngle(frame, lambda));
      EXPECT_EQ(PlaceholderIndexAt(at.x - 7, at.y - 8), BodyGlyph(k))
          << "body " << k << " direction " << direction;
      EXPECT_EQ(TextShownAt(at.x + 5, at.y + 3, "R"), k == 2) << "body " << k;
    }
  }
}

}  // namespace
}  // namespace chart
