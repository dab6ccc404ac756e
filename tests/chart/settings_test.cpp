// conf.dta: loading number by number and the six-line layout written back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/settings_file.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

using chart::ChartSettings;
using chart_test::ReadFile;
using chart_test::WriteFile;

using SettingsTest = chart_test::ChartDirTest;

// Takes chart settings through SaveSettings and LoadSettings and checks what survives the trip. A
// sample full of awkward values is saved, compared with a stored golden file, read back and
// checked for rounding field by field. The fixture's own numbers are then rewritten with other
// whitespace and must load as the same settings. The remaining tests cover the angle references
// set at start-up and the errors for a missing or malformed file.
const std::filesystem::path kGolden = std::filesystem::path(CHART_TEST_SOURCE_DIR) / "golden";

// Values that need rounding in every field of the layout.
ChartSettings SampleSettings() {
  ChartSettings s;
  for (int i = 0; i < 24; ++i) s.showFlag[i] = i % 3 == 0 ? 0 : 1;
  s.showFlag[22] = -1;  // numbers that fill their width still read back apart
  s.showFlag[23] = 12;
  // Steps of 0.33 leave digits that one decimal cannot hold: entry 1 is 5.33 and is written as
  // 5.3. Entry 16 would be 10.28 but becomes 100, a wider number.
  for (int i = 0; i < 17; ++i) s.objectOrb[i] = 5 + i * 0.33;
  s.objectOrb[16] = 100;
  s.majorAngle = {0, 30, 60, -90, 120.4, -149.6, 1};
  // Signs alternate while sizes shrink: 180, -120, 90, -72 and so on. Entry 5 is -360/7, about
  // -51.42857, which three decimals turn into -51.429.
  for (int p = 0; p < 60; ++p) s.minorAngle[p] = (p % 2 ? -1 : 1) * (360.0 / (p + 2));
  for (int k = 0; k < 65; ++k) s.aspectOrb[k] = k * 0.17;
  s.commonMinorOrb = 2.26;
  s.majorOn = 1;
  s.wheelDirection = -1;
  return s;
}

TEST_F(SettingsTest, SavedFileMatchesTheGoldenLayout) {
  chart::SaveSettings(SampleSettings(), "conf.dta");
  // The whole text is compared, so a changed width, digit count or line break fails here. Changing
  // SampleSettings means changing the golden file with it.
  EXPECT_EQ(ReadFile("conf.dta"), ReadFile(kGolden / "conf_saved.dta"));
}

TEST_F(SettingsTest, SavedSettingsReadBackRounded) {
  const ChartSettings saved = SampleSettings();
  chart::SaveSettings(saved, "conf.dta");
  ChartSettings back;
  chart::LoadSettings(back, "conf.dta");
  EXPECT_EQ(back.showFlag, saved.showFlag);
  // Major angles to whole degrees, minor angles to 3 decimals, orbs to 1 decimal;
  // the bound is half the last written digit plus the binary representation error.
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(back.objectOrb[i], saved.objectOrb[i], 0.05 + 1e-9);
  for (int i = 0; i < 7; ++i) {
    // Whole degrees are exact in a double, so equality holds without a tolerance: 120.4 gives 120
    // and -149.6 gives -150.
    EXPECT_EQ(back.majorAngle[i], std::nearbyint(saved.majorAngle[i])) << i;
  }
  for (int p = 0; p < 60; ++p) EXPECT_NEAR(back.minorAngle[p], saved.minorAngle[p], 5e-4 + 1e-9);
  for (int k = 0; k < 65; ++k) EXPECT_NEAR(back.aspectOrb[k], saved.aspectOrb[k], 0.05 + 1e-9);
  // Compared with the rounded value, because an unrounded 2.26 would also pass a 0.05 bound around
  // the original.
  EXPECT_NEAR(back.commonMinorOrb, 2.3, 1e-12);
  EXPECT_EQ(back.majorOn, 1);
  EXPECT_EQ(back.wheelDirection, -1);

  // A second save of what was read changes nothing.
  chart::SaveSettings(back, "conf2.dta");
  EXPECT_EQ(ReadFile("conf2.dta"), ReadFile("conf.dta"));
}

// The numbers of a settings text, each followed by `separator`.
std::string Rejoined(const std::string& text, const std::string& separator) {
  // Extraction skips runs of blanks and line ends, so the six-line layout disappears and one
  // separator follows each number, the last included.
  std::istringstream numbers(text);
  std::string out, number;
  while (numbers >> number) out += number + separator;
  return out;
}

TEST_F(SettingsTest, AnyWhitespaceSeparatesTheNumbers) {
  ChartSettings sixLines;
  chart::LoadSettings(sixLines, "conf.dta");
  const std::string text = chart_test::SettingsText();

  WriteFile("one.dta", Rejoined(text, " "));
  ChartSettings oneLine;
  chart::LoadSettings(oneLine, "one.dta");

  WriteFile("each.dta", Rejoined(text, "\r\n"));
  ChartSettings onePerLine;
  chart::LoadSettings(onePerLine, "each.dta");

  for (const ChartSettings* s : {&oneLine, &onePerLine}) {
    EXPECT_EQ(s->showFlag, sixLines.showFlag);
    EXPECT_EQ(s->objectOrb, sixLines.objectOrb);
    EXPECT_EQ(s->majorAngle, sixLines.majorAngle);
    EXPECT_EQ(s->minorAngle, sixLines.minorAngle);
    EXPECT_EQ(s->aspectOrb, sixLines.aspectOrb);
    EXPECT_EQ(s->commonMinorOrb, sixLines.commonMinorOrb);
    EXPECT_EQ(s->majorOn, sixLines.majorOn);
    EXPECT_EQ(s->wheelDirection, sixLines.wheelDirection);
  }
  // Fixed values from the fixture's file, since three loads that agree could still be wrong in the
  // same way.
  EXPECT_EQ(sixLines.majorAngle[5], -150.0);
  EXPECT_EQ(sixLines.wheelDirection, -1);
}

TEST_F(SettingsTest, StartUpReferencesReplaceEntriesOneAndFive) {
  ChartSettings s;
  s.majorAngle = {0, 1, 60, -90, 120, -1, 180};
  chart::SettingsRuntime runtime;
  // Starts at 1 so that the reset to 0 can be seen.
  runtime.minorOn = 1;
  chart::InitSettingsRuntime(s, runtime);
  EXPECT_EQ(runtime.minorOn, 0);
  const std::array<double, 7> expected{0, 30, 60, -90, 120, -150, 180};
  EXPECT_EQ(runtime.majorAngleReference, expected);
}

TEST_F(SettingsTest, MissingOrBadSettingsEndTheProgram) {
  ChartSettings s;
  EXPECT_RUN_ERROR(chart::LoadSettings(s, "conf0.dta"), 2, "conf0.dta");
  // Replaces the fixture's file. Two valid numbers come first, so the error arises at the x, in
  // the middle of reading.
  WriteFile("conf.dta", " 1 1 x");
  EXPECT_RUN_ERROR(chart::LoadSettings(s, "conf.dta"), 106, "conf.dta");
}

}  // namespace
