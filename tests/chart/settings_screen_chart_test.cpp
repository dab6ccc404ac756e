// The settings screen opened with U from the chart program's key loop: the chart
// drawn afterwards follows the edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "astro/angular_relations.h"
#include "astro/wheel_geometry.h"
#include "chart/chart_program.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

using chart::ChartState;

class SettingsFromChartTest : public chart_test::ChartDirTest {
 protected:
  void SetUp() override {
    ChartDirTest::SetUp();
    kbd::ScriptClear();
    // The delivered glyphs, when the build's data directory is there, make the
    // PNG written below readable; the checks do not depend on them.
    const std::filesystem::path data = home_ / ".." / ".." / "data";
    for (const char* name :
         {"planet.grf", "rus.grf", "sign.grf", "rome.grf", "aspm.grf", "aspj.grf"}) {
      if (std::filesystem::exists(data / name)) {
        std::filesystem::copy_file(data / name, name,
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
  void TearDown() override {
    kbd::ScriptClear();
    if (gfx::GraphicsActive()) gfx::CloseGraph();
    ChartDirTest::TearDown();
  }

  // Runs the chart program until the keys run out at a prompt; the state and the
  // screen are then those of the last chart pass.
  static void RunUntilKeysRunOut(ChartState& state) {
    EXPECT_THROW(chart::RunChart(state), kbd::ScriptExhausted);
  }

  static bool HasLineOfAspect(const ChartState& state, int k) {
    const auto lines = chart::FindAspectLines(state.view.points, state.view.aspects,
                                              state.settings.objectOrb, state.settings.aspectOrb);
    return std::any_of(lines.begin(), lines.end(),
                       [k](const chart::AspectLine& line) { return line.k == k; });
  }
};

TEST_F(SettingsFromChartTest, ChartShowsTheEditsAfterTheScreen) {
  ChartState before;
  RunUntilKeysRunOut(before);
  EXPECT_TRUE(gfx::WritePng((home_ / "settings_screen_chart_before.png").string()));
  EXPECT_FALSE(chart::IsHiddenPoint(before.view.points[0]));
  EXPECT_TRUE(HasLineOfAspect(before, 2));  // bodies 20k + 5 degrees: sextiles
  const int directionBefore = chart::MakeWheelFrame(before).direction;

  // U; body 0 off; major aspect 2 (60 degrees) off; * turns the wheel and leaves.
  kbd::ScriptKeys({'U'});
  kbd::ScriptExtended(kbd::kDel);
  kbd::ScriptExtended(kbd::kPgUp);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kDel);
  kbd::ScriptKeys({'*'});
  ChartState after;
  RunUntilKeysRunOut(after);
  EXPECT_EQ(after.view.passCount, 2);
  EXPECT_TRUE(gfx::WritePng((home_ / "settings_screen_chart_after.png").string()));

  EXPECT_TRUE(chart::IsHiddenPoint(after.view.points[0]));
  EXPECT_EQ(after.settings.majorAngle[2], 1);
  EXPECT_FALSE(chart::AspectActive(after.view.aspects[2]));
  EXPECT_FALSE(HasLineOfAspect(after, 2));
  EXPECT_TRUE(HasLineOfAspect(after, 4));  // the trines are still drawn
  EXPECT_EQ(chart::MakeWheelFrame(after).direction, -directionBefore);
  // Esc and * leave conf.dta as it was.
  EXPECT_EQ(chart_test::ReadFile("conf.dta"), chart_test::SettingsText());
}

}  // namespace
