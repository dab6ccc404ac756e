// The chart program's start-up, graphics failure, prompt and key table, driven
// through the headless screen and scripted keys.
#include "chart/chart_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_screen.h"
#include "formats/glyph_files.h"
#include "messages/chart.h"
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

using chart::ChartMode;
using chart::ChartState;
using chart::KeyResult;
using chart_test::GlyphRecordNumber;
using chart_test::Lines;
using chart_test::WriteFile;

class ChartProgramTest : public chart_test::ChartDirTest {
 protected:
  void SetUp() override {
    ChartDirTest::SetUp();
    kbd::ScriptClear();
    gfx::HeadlessFailInit(gfx::kGrOk);
  }
  void TearDown() override {
    kbd::ScriptClear();
    gfx::HeadlessFailInit(gfx::kGrOk);
    if (gfx::GraphicsActive()) gfx::CloseGraph();
    ChartDirTest::TearDown();
  }

  // Start-up up to the first prompt, without drawing.
  void Start() {
    chart::LoadChartData(state_);
    ASSERT_TRUE(chart::StartChartScreen(state_));
  }

  void WithoutResidence() {
    auto lines = chart_test::PersonLines();
    lines[12] = lines[2];
    WriteFile("org1.dta", Lines(lines));
  }

  ChartState state_;
};

// The report of a failed graphics start, with its hint for a missing X display.
const std::string kNoGraphics =
    "графическая ошибка Graphics hardware not detected\n"
    "нет X-дисплея: переменная DISPLAY не задана (запустите в графическом сеансе)\n";

// No display at all: the hint names the missing variable; the status is 1, so
// that make and scripts see the failure.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ChartProgramTest, GraphicsFailureIsReportedAndEndsWithStatusOne) {
  const NoDisplay noDisplay;
  gfx::HeadlessFailInit(gfx::kGrNotDetected);
  testing::internal::CaptureStdout();
  const int status = chart::RunChart(state_);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, kNoGraphics);
  EXPECT_FALSE(gfx::GraphicsActive());
  EXPECT_EQ(state_.view.passCount, 0);

  // A display that is set but cannot be opened is named.
  setenv("DISPLAY", ":99", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(chart::RunChart(state_), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "графическая ошибка Graphics hardware not detected\n"
            "не удалось открыть X-дисплей DISPLAY=:99\n");
  unsetenv("DISPLAY");
}

TEST_F(ChartProgramTest, StartUpFillsTheStateAndLoadsTheGlyphs) {
  Start();
  EXPECT_EQ(state_.view.centreX, 374);
  EXPECT_EQ(state_.view.centreY, 239);
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.runtime.minorOn, 0);
  EXPECT_EQ(state_.runtime.majorAngleReference[1], 30.0);
  EXPECT_EQ(state_.runtime.majorAngleReference[5], -150.0);
  EXPECT_EQ(state_.runtime.minorAngleReference[2], 102.0);
  // The true obliquity of 21.03.1995, 23.4380217° (Swiss Ephemeris), to 0.3″.
  EXPECT_NEAR(state_.chart.obliquity * 57.29577951307874, 23.4380217, 0.3 / 3600);

  // Image index -> record number (1-based) of its file; -1 = no image.
  const chart::GlyphImages& g = state_.view.glyphs;
  struct Case {
    const std::vector<std::uint8_t>& image;
    int record;
  };
  const Case cases[] = {
      {g.planet[0], 1}, {g.planet[23], 24}, {g.rus[0], -1},  {g.rus[1], 1},
      {g.rus[11], 11},  {g.rus[33], 33},    {g.sign[0], 13}, {g.sign[1], 1},
      {g.sign[12], 12}, {g.rome[0], -1},    {g.rome[1], 1},  {g.rome[12], 12},
      {g.aspm[0], 1},   {g.aspm[6], 7},     {g.aspj[0], 1},  {g.aspj[59], 60},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(GlyphRecordNumber(cases[i].image), cases[i].record) << "case " << i;
  }
}

TEST_F(ChartProgramTest, MissingOrShortGlyphFilesEndTheProgramInGraphicsMode) {
  WriteFile("planet.grf", chart_test::GlyphFile(14, 20, 23));
  EXPECT_RUN_ERROR(Start(), 100, "planet.grf");
  std::filesystem::remove("aspj.grf");
  chart_test::WriteGlyphFiles();
  std::filesystem::remove("aspj.grf");
  EXPECT_RUN_ERROR(Start(), 2, "aspj.grf");
}

TEST_F(ChartProgramTest, StartUpReadsTheFilesInOrder) {
  const char* const files[] = {"hsystem.dta", "conf.dta", "org1.dta", "orgd.dta",   "pl.txt",
                               "signz.txt",   "aspm.dta", "orbm.dta", "planet.grf", "rus.grf",
                               "sign.grf",    "rome.grf", "aspm.grf", "aspj.grf"};
  const std::filesystem::path saved = dir_ / "saved";
  std::filesystem::create_directory(saved);
  for (const char* name : files) std::filesystem::rename(name, saved / name);
  // With every file missing, the first one read is reported; then it is put back.
  for (const char* name : files) {
    EXPECT_RUN_ERROR(Start(), 2, name);
    std::filesystem::rename(saved / name, name);
  }

  // The data files come before graphics, the glyph files after them.
  gfx::HeadlessFailInit(gfx::kGrNotDetected);
  std::filesystem::remove("orbm.dta");
  EXPECT_RUN_ERROR(chart::RunChart(state_), 2, "orbm.dta");
  chart_test::WriteChartData();
  std::filesystem::remove("planet.grf");
  const NoDisplay noDisplay;
  testing::internal::CaptureStdout();
  EXPECT_EQ(chart::RunChart(state_), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kNoGraphics);
}

TEST_F(ChartProgramTest, KeysDecideBetweenRedrawingAndEnding) {
  struct Case {
    std::vector<int> keys;
    bool residence;
    int passes;
    ChartMode mode;
  };
  const Case cases[] = {
      {{27}, true, 1, ChartMode::kNatal},
      {{13}, true, 1, ChartMode::kNatal},
      {{0, kbd::kUp, 27}, true, 2, ChartMode::kNatal},  // extended keys redraw
      {{0, 'N', 27}, true, 2, ChartMode::kNatal},       // only the 0 is examined
      {{'x', ' ', 27}, true, 3, ChartMode::kNatal},
      // The settings screen takes the key after U.
      {{'U', 27, 27}, true, 2, ChartMode::kNatal},
      {{163, 27, 131, 13, 117, 27, 27}, true, 4, ChartMode::kNatal},  // г Г u
      // L with the file's local set switches without asking; N goes back.
      {{'L', 'n', 27}, true, 3, ChartMode::kNatal},
      {{164, 27}, true, 2, ChartMode::kLocal},  // д
      {{132, 27}, true, 2, ChartMode::kLocal},  // Д
      {{'l', 78, 27}, true, 3, ChartMode::kNatal},
      // N then a non-digit: the reset; nothing corrected and no residence: no redraw.
      {{'N', 'x', 226, 'q', 27}, false, 1, ChartMode::kNatal},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (c.residence) {
      chart_test::WriteChartData();
    } else {
      WithoutResidence();
    }
    kbd::ScriptClear();
    for (int key : c.keys) kbd::ScriptKeys({key});
    ChartState state;
    EXPECT_EQ(chart::RunChart(state), 0) << "case " << i;
    EXPECT_EQ(state.view.passCount, c.passes) << "case " << i;
    EXPECT_EQ(state.view.mode, c.mode) << "case " << i;
    EXPECT_EQ(kbd::ScriptRemaining(), 0) << "case " << i;
    EXPECT_FALSE(gfx::GraphicsActive()) << "case " << i;
  }
}

TEST_F(ChartProgramTest, MidheavenDigits) {
  Start();
  struct Case {
    std::vector<int> keys;
    bool typed;
    double midheaven;
  };
  const Case cases[] = {
      {{'1', '2', 'x', '3', '0'}, true, 12.5},
      {{'4', '0', '0', 13}, true, 40},
      {{'4', '0', '0', '1', '5'}, true, 40.25},
      {{'3', '5', '9', '9', '9'}, true, 359 + 99.0 / 60},  // no range check on minutes
      {{'9', '9', '9', 13}, true, 639},                    // 360 is taken off once
      {{'7', 13, 13}, true, 7},
      {{'1', 0, kbd::kLeft, '3', 13}, true, 1.05},  // an extended key ends an entry
      {{'x'}, false, 0},
      {{0, kbd::kUp}, false, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    kbd::ScriptClear();
    for (int key : cases[i].keys) kbd::ScriptKeys({key});
    double midheaven = -1;
    EXPECT_EQ(chart::ReadMidheaven(midheaven), cases[i].typed) << "case " << i;
    if (cases[i].typed) {
      EXPECT_NEAR(midheaven, cases[i].midheaven, 1e-12) << "case " << i;
    }
    EXPECT_EQ(kbd::ScriptRemaining(), 0) << "case " << i;
  }
}

// The prompt line as colour indexes.
std::vector<std::uint8_t> PromptLine() {
  std::vector<std::uint8_t> out;
  for (int y = 450; y < 458; ++y) {
    for (int x = 0; x < 176; ++x) out.push_back(static_cast<std::uint8_t>(gfx::GetPixel(x, y)));
  }
  return out;
}

TEST_F(ChartProgramTest, MidheavenEntryEchoesDigitsAndSigns) {
  Start();
  // Degree digits at 20 + 8k, the degree sign after them, minute digits at 55 + 8k,
  // the minute sign after them.
  gfx::ClearDevice();
  kbd::ScriptText("12x30");
  double midheaven = 0;
  ASSERT_TRUE(chart::ReadMidheaven(midheaven));
  const auto typed = PromptLine();
  gfx::ClearDevice();
  gfx::OutTextXY(28, 450, "1");
  gfx::OutTextXY(36, 450, "2");
  gfx::OutTextXY(44, 450, "\xF8");
  gfx::OutTextXY(63, 450, "3");
  gfx::OutTextXY(71, 450, "0");
  gfx::OutTextXY(79, 450, "'");
  EXPECT_EQ(typed, PromptLine());

  // N and at once a non-digit with nothing to reset: "MC=" stays in the box.
  WithoutResidence();
  ChartState state;
  chart::LoadChartData(state);
  state.view.glyphs = state_.view.glyphs;
  gfx::ClearDevice();
  kbd::ScriptText("x");
  EXPECT_EQ(chart::HandleChartKey(state, 'N'), KeyResult::kSamePrompt);
  const auto reset = PromptLine();
  gfx::ClearDevice();
  gfx::OutTextXY(0, 450, "MC=");
  EXPECT_EQ(reset, PromptLine());
}

TEST_F(ChartProgramTest, MidheavenCorrectionRecastsAndTheResetGoesBack) {
  Start();
  const chart::CuspSet fileLocal = state_.chart.localCusps;
  state_.view.typedPlace.clear();
  kbd::ScriptText("12x30");
  EXPECT_EQ(chart::HandleChartKey(state_, 'N'), KeyResult::kNewPass);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(state_.view.mode, ChartMode::kNatal);
  // Given-MC casting: the natal houses come from the typed midheaven, the new chart
  // time is kept and the Moon moves; 1e-9 degrees of arithmetic.
  EXPECT_NEAR(state_.chart.natalCusps[10], 12.5, 1e-9);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.natalCusps);
  EXPECT_NE(state_.chart.chartTime, state_.chart.chartTimeAsRead);
  EXPECT_NE(state_.chart.bodies[8].longitude, state_.chart.longitudeAsRead[8]);
  // The local cusps are cast again for the residence, which becomes the typed place.
  EXPECT_EQ(state_.view.typedPlace, chart_test::kResidence.str());
  EXPECT_NE(state_.chart.localCusps, fileLocal);
  chart::DrawChartPass(state_);

  // N and a non-digit: back to the file's chart.
  kbd::ScriptText("x");
  EXPECT_EQ(chart::HandleChartKey(state_, 'N'), KeyResult::kNewPass);
  EXPECT_EQ(state_.chart.natalCusps, state_.chart.fileNatalCusps);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.fileNatalCusps);
  for (int k = 0; k < chart::kBodyCount; ++k)
    EXPECT_EQ(state_.chart.bodies[k].longitude, state_.chart.longitudeAsRead[k]) << k;
  EXPECT_EQ(state_.chart.chartTime, state_.chart.chartTimeAsRead);
}

TEST_F(ChartProgramTest, NatalKeyInLocalModeRedrawsOnlyForAnotherAscendant) {
  Start();
  state_.view.mode = ChartMode::kLocal;
  state_.view.currentCusps = state_.chart.localCusps;  // ascendant 105.25, the file's is 100.5
  EXPECT_EQ(chart::HandleChartKey(state_, 146), KeyResult::kNewPass);  // Т
  EXPECT_EQ(state_.view.mode, ChartMode::kNatal);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.fileNatalCusps);

  state_.view.mode = ChartMode::kLocal;
  EXPECT_EQ(chart::HandleChartKey(state_, 110), KeyResult::kSamePrompt);  // n
  EXPECT_EQ(state_.view.mode, ChartMode::kNatal);
}

TEST_F(ChartProgramTest, LocalKeyAsksForAPlaceWithoutALocalSetOrInLocalMode) {
  auto lines = chart_test::ChartLines();
  lines.erase(lines.begin() + chart_test::ChartLine(24),
              lines.begin() + chart_test::ChartLine(30) + 1);
  lines.insert(lines.begin() + chart_test::ChartLine(24), "END");
  WriteFile("orgd.dta", Lines(lines));
  WithoutResidence();
  Start();
  ASSERT_FALSE(state_.chart.localSetPresent);
  // Enter on the empty box in natal mode shows the local set (a copy of the natal one).
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(chart::HandleChartKey(state_, 'l'), KeyResult::kNewPass);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_TRUE(state_.chart.localSetPresent);
  EXPECT_EQ(state_.view.mode, ChartMode::kLocal);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.natalCusps);
  // In local mode an empty name leaves the chart as it is.
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(chart::HandleChartKey(state_, 'L'), KeyResult::kSamePrompt);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(state_.view.mode, ChartMode::kLocal);
  EXPECT_EQ(state_.view.typedPlace, "");

  // A place of geo.dta is cast at once; the chart time is restored afterwards and
  // the first place typed becomes the residence.
  kbd::ScriptText(dos::Cp866("киев").view());
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(chart::HandleChartKey(state_, 164), KeyResult::kNewPass);  // д
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(state_.view.typedPlace, chart_test::kResidence.str());
  EXPECT_EQ(state_.chart.residencePlace, chart_test::kResidence.str());
  EXPECT_NE(state_.chart.localCusps, state_.chart.natalCusps);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.localCusps);
  EXPECT_EQ(state_.chart.chartTime, state_.chart.chartTimeAsRead);
  EXPECT_EQ(state_.view.mode, ChartMode::kLocal);
}

TEST_F(ChartProgramTest, InputBoxIsClearedBeforeTheKeyActs) {
  Start();
  struct Case {
    int key;
    bool cleared;
  };
  // N in local mode with the file's ascendant goes back to the prompt without a
  // redraw, so only the input box is cleared.
  const Case cases[] = {{27, false}, {13, false}, {'N', true}};
  for (const Case& c : cases) {
    state_.view.mode = ChartMode::kLocal;
    gfx::PutPixel(170, 479, gfx::kWhite);
    gfx::PutPixel(171, 479, gfx::kWhite);  // just outside the box
    chart::HandleChartKey(state_, c.key);
    EXPECT_EQ(gfx::GetPixel(170, 479), c.cleared ? 0 : gfx::kWhite) << c.key;
    EXPECT_EQ(gfx::GetPixel(171, 479), gfx::kWhite) << c.key;
  }
}

TEST_F(ChartProgramTest, PromptLineAndModeLabel) {
  Start();
  // The label for each state, compared with the same text drawn alone.
  struct Case {
    int returnKind;
    ChartMode mode;
    const char* label;
  };
  const Case cases[] = {{0, ChartMode::kNatal, "Natal"},
                        {0, ChartMode::kLocal, "Local"},
                        {1, ChartMode::kLocal, "SOLAR"},
                        {2, ChartMode::kNatal, "LUNAR"}};
  const auto region = [](int x, int y, int w, int h) {
    std::vector<std::uint8_t> out;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) out.push_back(static_cast<std::uint8_t>(gfx::GetPixel(i, j)));
    }
    return out;
  };
  for (const Case& c : cases) {
    state_.chart.returnKind = c.returnKind;
    state_.view.mode = c.mode;
    gfx::ClearDevice();
    chart::DrawPrompt(state_);
    const auto drawn = region(594, 20, 40, 8);
    gfx::ClearDevice();
    gfx::OutTextXY(594, 20, c.label);
    EXPECT_EQ(drawn, region(594, 20, 40, 8)) << c.label;
  }

  gfx::ClearDevice();
  gfx::PutPixel(100, 460, gfx::kLightRed);  // inside the input box: cleared
  state_.chart.returnKind = 0;
  state_.view.mode = ChartMode::kNatal;
  chart::DrawPrompt(state_);
  ASSERT_TRUE(gfx::WritePng((home_ / "chart_prompt.png").string()));
  EXPECT_EQ(gfx::GetPixel(100, 460), 0);
  // Letter image 11 (Й) at (80, 428): its top row carries the record number 11.
  EXPECT_EQ(gfx::GetPixel(80, 428), gfx::kWhite);
  EXPECT_EQ(gfx::GetPixel(81, 428), gfx::kWhite);
  EXPECT_EQ(gfx::GetPixel(82, 428), 0);
  EXPECT_EQ(gfx::GetPixel(83, 428), gfx::kWhite);
  const auto prompt = region(0, 430, 176, 28);
  gfx::ClearDevice();
  gfx::OutTextXY(0, 430, "U - HACTPO");
  gfx::OutTextXY(90, 430, "KA");
  chart::DrawMixedText(state_, 120, 428, chart::kAspectsHint);  // the aspect table's key
  gfx::OutTextXY(0, 450, "N - Natal   L - Lokal");
  EXPECT_EQ(prompt, region(0, 430, 176, 28));

  // Without the key hints (a page): only the mode label.
  gfx::ClearDevice();
  chart::DrawPrompt(state_, false);
  EXPECT_EQ(region(0, 400, 240, 80), std::vector<std::uint8_t>(240 * 80, 0));
  EXPECT_NE(region(594, 20, 40, 8), std::vector<std::uint8_t>(40 * 8, 0));
}

}  // namespace
