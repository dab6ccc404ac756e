// The settings screen tests' fixture: a fresh directory with conf.dta and
// conf0.dta, the state as the chart program holds it after start-up with
// placeholder glyphs, the headless screen and keys scripted as words.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_state.h"
#include "chart/settings_screen.h"
#include "formats/settings_file.h"
#include "platform/graphics.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"

namespace chart::settings_test {

using chart_test::ReadFile;
using chart_test::WriteFile;

// conf.dta of the tests: bodies 0..16 shown except 9, orbs 6 (object 16: 2),
// majors 0..180 with 150 negative, minors 2..59 at p + 10 (odd ones negative, 7 off),
// aspect orbs 5, no common orb, majorOn 1, wheel +1.
inline ChartSettings UserSettings() {
  ChartSettings s;
  s.showFlag.fill(1);
  s.showFlag[9] = 0;
  s.objectOrb.fill(6);
  s.objectOrb[16] = 2;
  s.majorAngle = {0, 30, 60, 90, 120, -150, 180};
  for (int p = 0; p < 60; ++p) s.minorAngle[p] = (p % 2 ? -1 : 1) * (p + 10.0);
  s.minorAngle[7] = -1;
  s.aspectOrb.fill(5);
  s.commonMinorOrb = 0;
  s.majorOn = 1;
  s.wheelDirection = 1;
  return s;
}

// conf0.dta: everything shown, orbs 8, majors on, minors off, a common orb of 2,
// majorOn 0, wheel -1.
inline constexpr const char* kFactoryText =
    " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0\r\n"
    "    0   30   60   90  120 -150  180\r\n";

inline std::string FactoryFile() {
  std::string out = kFactoryText;
  for (int p = 0; p < 60; ++p) out += "    1.000";
  out += "\r\n";
  for (int k = 0; k < 65; ++k) out += "  3.0";
  out += "\r\n  2.0 0 -1\r\n";
  return out;
}

// A placeholder glyph: a frame of the glyph box in colour 14, so that it can be told
// apart from the text colours.
inline std::vector<std::uint8_t> FrameGlyph(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
        pixels[static_cast<std::size_t>(y * width + x)] = gfx::kYellow;
      }
    }
  }
  return gfx::EncodeImage(width, height, pixels);
}

inline void PlaceholderGlyphs(GlyphImages& g) {
  for (auto& image : g.planet) image = FrameGlyph(14, 20);
  for (std::size_t k = 1; k < g.rus.size(); ++k) g.rus[k] = FrameGlyph(11, 10);
  for (auto& image : g.aspm) image = FrameGlyph(15, 13);
  for (auto& image : g.aspj) image = FrameGlyph(34, 11);
}

inline int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += gfx::GetPixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

inline std::vector<std::uint8_t> Screen() {
  const std::uint8_t* fb = gfx::Framebuffer();
  return {fb, fb + gfx::kScreenWidth * gfx::kScreenHeight};
}

// Each test runs in a fresh directory holding conf.dta and conf0.dta, with the
// state as the chart program holds it after start-up.
class SettingsScreenTest : public test_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    state_.settings = UserSettings();
    SaveSettings(state_.settings, "conf.dta");
    WriteFile("conf0.dta", FactoryFile());
    state_.runtime.majorAngleReference = state_.settings.majorAngle;
    for (int p = 0; p < 60; ++p) state_.runtime.minorAngleReference[p] = p + 10.0;
    state_.runtime.minorOn = 0;
    PlaceholderGlyphs(state_.view.glyphs);
    ASSERT_EQ(gfx::InitGraph(), gfx::kGrOk);
    kbd::ScriptClear();
  }
  void TearDown() override {
    kbd::ScriptClear();
    gfx::CloseGraph();
    TempDirTest::TearDown();
  }

  // Runs the screen on the scripted keys; true when it returned by itself, false
  // when the script ran out first (the screen is then left as it was drawn).
  bool Run() {
    try {
      RunSettingsScreen(state_);
      return true;
    } catch (const kbd::ScriptExhausted&) {
      return false;
    }
  }

  // Files cannot grow past `bytes` from here on (in a death test's child).
  void RunWithFileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    Run();
  }

  void WritePng(const std::string& name) const {
    EXPECT_TRUE(gfx::WritePng((home_ / name).string())) << name;
  }

  ChartState state_;
};

// Scripted keys written as words: the extended keys by name, with *n for n presses,
// Esc and Enter, and any other word typed as it stands.
inline void Keys(std::string_view script) {
  static const std::pair<std::string_view, int> kExtended[] = {
      {"F2", kbd::kF2},     {"F11", kbd::kF11},   {"Home", kbd::kHome},   {"Up", kbd::kUp},
      {"PgUp", kbd::kPgUp}, {"Left", kbd::kLeft}, {"Right", kbd::kRight}, {"End", kbd::kEnd},
      {"Down", kbd::kDown}, {"Ins", kbd::kIns},   {"Del", kbd::kDel}};
  std::size_t pos = 0;
  while (pos < script.size()) {
    const std::size_t end = std::min(script.find(' ', pos), script.size());
    std::string_view word = script.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    int times = 1;
    const std::size_t star = word.find('*');
    if (star != std::string_view::npos && star > 0) {
      times = std::stoi(std::string(word.substr(star + 1)));
      word = word.substr(0, star);
    }
    for (int i = 0; i < times; ++i) {
      bool named = false;
      for (const auto& [name, scan] : kExtended) {
        if (word == name) {
          kbd::ScriptExtended(scan);
          named = true;
        }
      }
      if (word == "Esc")
        kbd::ScriptKeys({kbd::kEsc});
      else if (word == "Enter")
        kbd::ScriptKeys({kbd::kEnter});
      else if (!named)
        kbd::ScriptText(word);
    }
  }
}

}  // namespace chart::settings_test
