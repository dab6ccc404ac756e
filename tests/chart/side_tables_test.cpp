// The body table, the cusp tables and the header.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_screen.h"
#include "platform/cp866.h"
#include "tests/chart/chart_draw_fixture.h"

namespace chart {
namespace {

using testing::ChartScreenTest;
using testing::PlaceholderGlyphs;
using testing::PlaceholderIndexAt;
using testing::TextShownAt;

// Draws the body table, the cusp tables and the header on the test screen and looks for text and
// images at fixed pixel positions. Placeholder glyphs stand in for the real images, so a test can
// read back which image number was drawn at a point. Each test changes the shared starting state
// first, then draws, then probes the screen. Tests that draw more than once clear the screen in
// between, or an earlier drawing could satisfy a later check.
class SideTablesTest : public ChartScreenTest {
 protected:
  // The initializer runs while the fixture is being constructed, before SetUp. Bodies stand 15
  // degrees apart with positive motion, so a row is retrograde only where a test makes it so.
  ChartState state_ = [] {
    ChartState s;
    s.view.glyphs = PlaceholderGlyphs();
    for (int k = 0; k < kBodyCount; ++k) s.chart.bodies[k] = {15.0 * k + 1, 1.0};
    return s;
  }();
};

TEST_F(SideTablesTest, BodyRowsShowDegreesMinutesSignAndRetrograde) {
  state_.chart.bodies[0] = {0, 0};           // 0 0 Aries; a motion of 0 is not retrograde
  state_.chart.bodies[1] = {359.99, -0.02};  // 29 59 Pisces, retrograde
  state_.chart.bodies[10] = {360, 1};        // 0 0 Aries
  state_.settings.showFlag.fill(0);          // the table lists hidden bodies too
  // Comes after the edits above and before drawing, so that the point table is built from the
  // edited state. For 359.99 the sign is the twelfth and 29.99 degrees remain: 29 whole degrees
  // and 59.4 minutes, shown as 59.
  BuildPointTable(state_);
  DrawBodyTable(state_);
  struct Row {
    int body;
    const char* degrees;
    const char* minutes;
    int sign;
    bool retrograde;
  };
  const Row rows[] = {
      {0, "  0", "  0", 1, false},
      {1, " 29", " 59", 12, true},
      {10, "  0", "  0", 1, false},
  };
  for (const Row& r : rows) {
    const int y = 20 * r.body;
    EXPECT_EQ(PlaceholderIndexAt(0, y + 1), BodyGlyph(r.body)) << r.body;
    EXPECT_TRUE(TextShownAt(10, y + 6, r.degrees)) << r.body;
    EXPECT_TRUE(TextShownAt(34, y + 6, "\xF8")) << r.body;
    EXPECT_TRUE(TextShownAt(36, y + 6, r.minutes)) << r.body;
    EXPECT_TRUE(TextShownAt(60, y + 6, "'")) << r.body;
    EXPECT_EQ(PlaceholderIndexAt(70, y), r.sign) << r.body;
    // Comparing with the flag also proves that the R is absent on rows with direct or zero motion.
    EXPECT_EQ(TextShownAt(87, y + 6, "R"), r.retrograde) << r.body;
  }
  // Uses a literal image number, whereas the rows above go through BodyGlyph and would follow a
  // mistake in that mapping.
  EXPECT_EQ(PlaceholderIndexAt(0, 20 * 13 + 1), 15);  // Proserpina is planet.grf image 15
}

TEST_F(SideTablesTest, CuspTablesNatalAndLocal) {
  // Cusps count from 1. Cusp i lies in sign i, so one number serves for both the cusp image and
  // the sign image in the checks below.
  for (int i = 1; i <= 12; ++i) {
    state_.chart.natalCusps[i] = 30.0 * (i - 1) + 5.5;    // 5 30 in sign i
    state_.chart.localCusps[i] = 30.0 * (i - 1) + 12.25;  // 12 15 in sign i
  }
  DrawCuspTables(state_);
  EXPECT_TRUE(TextShownAt(20, 285, "Natal"));
  // The local cusps are already filled in, so the missing heading shows that localSetPresent
  // decides, not the data.
  EXPECT_FALSE(TextShownAt(80, 285, "Local"));
  for (int i = 1; i <= 6; ++i) {
    const int y = 20 * i;
    EXPECT_EQ(PlaceholderIndexAt(0, y + 278), i);
    EXPECT_TRUE(TextShownAt(9, y + 280, "  5")) << i;
    EXPECT_TRUE(TextShownAt(32, y + 280, "\xF8")) << i;  // shows through the minutes' blank
    EXPECT_TRUE(TextShownAt(32, y + 280, " 30")) << i;
    EXPECT_TRUE(TextShownAt(55, y + 280, "'")) << i;
    EXPECT_EQ(PlaceholderIndexAt(61, y + 274), i);
  }
  state_.chart.localSetPresent = true;
  gfx::ClearDevice();
  DrawCuspTables(state_);
  EXPECT_TRUE(TextShownAt(80, 285, "Local"));
  for (int i = 1; i <= 6; ++i) {
    const int y = 20 * i;
    // The local columns are the natal ones moved 61 pixels right: 9 to 70, 32 to 93, 55 to 116 and
    // 61 to 122.
    EXPECT_TRUE(TextShownAt(70, y + 280, " 12")) << i;
    EXPECT_TRUE(TextShownAt(93, y + 280, " 15")) << i;
    EXPECT_TRUE(TextShownAt(116, y + 280, "'")) << i;
    EXPECT_EQ(PlaceholderIndexAt(122, y + 274), i);
  }
}

TEST_F(SideTablesTest, HeaderLinesAndHouseSystemPlace) {
  struct Case {
    int houseSystem;
    int nameX;
  };
  for (const Case& c : {Case{1, 594}, Case{2, 489}, Case{3, 489}, Case{4, 384}}) {
    gfx::ClearDevice();
    state_.chart.houseSystem = c.houseSystem;
    state_.view.houseSystemName = "KOX";
    // Images advance 10 pixels and font characters 8, so the A lands at 110 + 10 + 10 + 8 = 138,
    // after two letters and a blank.
    state_.chart.chartName = dos::Cp866("Ян A").str();
    state_.chart.dateLine = "17.05.1972";
    state_.chart.chartTime = 9.523;
    DrawHeader(state_);
    EXPECT_TRUE(TextShownAt(c.nameX, 4, "KOX")) << c.houseSystem;
    EXPECT_EQ(PlaceholderIndexAt(110, 2), 33);  // Я
    EXPECT_EQ(PlaceholderIndexAt(120, 2), 15);  // н as Н
    EXPECT_TRUE(TextShownAt(138, 4, "A"));
    EXPECT_TRUE(TextShownAt(110, 20, "17.05.1972"));
    EXPECT_TRUE(TextShownAt(110, 40, " 9.5230"));
  }
}

TEST(ChartTimeText, FixedPointInSevenCharacters) {
  EXPECT_EQ(ChartTimeText(9.523), " 9.5230");
  EXPECT_EQ(ChartTimeText(12.3456), "12.3456");
  EXPECT_EQ(ChartTimeText(0), " 0.0000");
  // Seven characters is a minimum width: 123.5 needs eight with its four decimals and is not cut.
  EXPECT_EQ(ChartTimeText(123.5), "123.5000");
}

}  // namespace
}  // namespace chart
