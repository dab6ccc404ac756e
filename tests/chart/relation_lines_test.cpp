// Aspect lines and conjunction circles on the screen: colours, strokes, and the
// drawing state left behind.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/wheel_geometry.h"
#include "chart/chart_screen.h"
#include "tests/chart/chart_draw_fixture.h"

namespace chart {
namespace {

using testing::ChartScreenTest;
using testing::PixelAt;

int CountColour(int colour) {
  int n = 0;
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    n += gfx::Framebuffer()[i] == colour;
  }
  return n;
}

class AspectDrawingTest : public ChartScreenTest {
 protected:
  // Bodies 0 and 1 only, the ascendant at 0 Aries (screen angle = longitude), one
  // aspect entry k with the given value; the conjunction off.
  ChartState TwoBodies(double first, double second, int k, double entry) {
    ChartState state = testing::EqualHouseChart(0, 1);
    state.settings.showFlag.fill(0);
    state.settings.showFlag[0] = state.settings.showFlag[1] = 1;
    state.chart.bodies[0].longitude = first;
    state.chart.bodies[1].longitude = second;
    state.settings.objectOrb.fill(5);
    state.settings.aspectOrb.fill(5);
    state.settings.majorAngle.fill(1);
    state.settings.minorAngle.fill(1);
    if (k < 7) {
      state.settings.majorAngle[k] = entry;
    } else {
      state.settings.minorAngle[k - 5] = entry;
    }
    BuildAspectTable(state);
    BuildPointTable(state);
    PlaceAndDrawBodyGlyphs(state);
    gfx::ClearDevice();
    return state;
  }
  // Afterwards the drawing colour is 15 and lines are solid and thin again.
  static void ExpectDrawingStateRestored() {
    EXPECT_EQ(gfx::GetColor(), gfx::kWhite);
    gfx::ClearDevice();
    gfx::Line(10, 10, 109, 10);
    EXPECT_EQ(CountColour(gfx::kWhite), 100);
    gfx::ClearDevice();
  }
};

TEST_F(AspectDrawingTest, StrongHarmoniousAspectIsATripleLightBlueLine) {
  // A horizontal opposition from radius 115 at the right to the left: the line,
  // its copy one pixel right and its copy one pixel down.
  ChartState state = TwoBodies(0, 180, 6, 180);
  DrawAspects(state);
  const int cx = state.view.centreX;
  const int cy = state.view.centreY;
  for (int x = cx - 114; x <= cx + 116; ++x) {
    ASSERT_EQ(PixelAt(x, cy), gfx::kLightBlue) << x;
  }
  for (int x = cx - 115; x <= cx + 115; ++x) {
    ASSERT_EQ(PixelAt(x, cy + 1), gfx::kLightBlue) << x;
  }
  EXPECT_EQ(CountColour(gfx::kLightBlue), 232 + 231);
  ExpectDrawingStateRestored();
}

TEST_F(AspectDrawingTest, OtherHarmoniousAspectIsADoubleLightGreenLine) {
  ChartState state = TwoBodies(0, 180, 20, 180);  // a minor aspect entry
  DrawAspects(state);
  const int cx = state.view.centreX;
  const int cy = state.view.centreY;
  for (int x = cx - 115; x <= cx + 116; ++x) {
    ASSERT_EQ(PixelAt(x, cy), gfx::kLightGreen) << x;
  }
  EXPECT_EQ(CountColour(gfx::kLightGreen), 232);  // no copy below
  // A trine ends at radius 115 and 120 degrees.
  state = TwoBodies(0, 120, 20, 120);
  DrawAspects(state);
  const Pixel q = WheelPoint(MakeWheelFrame(state), 115, 120);
  EXPECT_EQ(PixelAt(q.x, q.y), gfx::kLightGreen);
  EXPECT_EQ(PixelAt(cx + 115, cy), gfx::kLightGreen);
  ExpectDrawingStateRestored();
}

TEST_F(AspectDrawingTest, TenseAspectsAreBrokenLines) {
  // A horizontal opposition (strong, negative): dotted and thick in colour 12.
  ChartState state = TwoBodies(0, 180, 6, -180);
  DrawAspects(state);
  const int dotted = CountColour(gfx::kLightRed);
  EXPECT_GT(dotted, 231);      // thick: more than one pixel per step
  EXPECT_LT(dotted, 3 * 231);  // dotted: with gaps
  EXPECT_EQ(PixelAt(state.view.centreX + 115, state.view.centreY - 1), gfx::kLightRed);
  ExpectDrawingStateRestored();
  // A horizontal quincunx-like minor aspect (negative): dashed, thin, colour 13.
  state = TwoBodies(0, 180, 30, -180);
  DrawAspects(state);
  const int dashed = CountColour(gfx::kLightMagenta);
  EXPECT_GT(dashed, 231 / 2);
  EXPECT_LT(dashed, 231);
  for (int x = state.view.centreX - 115; x <= state.view.centreX + 115; ++x) {
    EXPECT_NE(PixelAt(x, state.view.centreY - 1), gfx::kLightMagenta) << x;
  }
  ExpectDrawingStateRestored();
}

TEST_F(AspectDrawingTest, ConjunctionCircleMidwayInColour12) {
  ChartState state = TwoBodies(40, 42, 4, 120);
  state.view.aspects[0] = 0;  // conjunction on
  DrawAspects(state);
  // Centre at radius 140, longitude 41; radius 20: its rightmost point.
  const Pixel centre = WheelPoint(MakeWheelFrame(state), 140, 41);
  EXPECT_EQ(PixelAt(centre.x + 20, centre.y), gfx::kLightRed);
  EXPECT_EQ(PixelAt(centre.x, centre.y - 20), gfx::kLightRed);
  EXPECT_EQ(PixelAt(centre.x, centre.y), gfx::kBlack);
  ExpectDrawingStateRestored();
}

}  // namespace
}  // namespace chart
