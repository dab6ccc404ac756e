// The settings screen driven by scripted keys: the settings record after each key,
// the cells on the screen, and conf.dta / conf0.dta.
#include "chart/settings_screen.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/glyph_files.h"
#include "formats/settings_file.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"
#include "tests/support/screen_checksum.h"

namespace chart {
namespace {

namespace fs = std::filesystem;

using chart_test::ReadFile;
using chart_test::WriteFile;

// conf.dta of the tests: bodies 0..16 shown except 9, orbs 6 (object 16: 2),
// majors 0..180 with 150 negative, minors 2..59 at p + 10 (odd ones negative, 7 off),
// aspect orbs 5, no common orb, majorOn 1, wheel +1.
ChartSettings UserSettings() {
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
constexpr const char* kFactoryText =
    " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0  8.0\r\n"
    "    0   30   60   90  120 -150  180\r\n";

std::string FactoryFile() {
  std::string out = kFactoryText;
  for (int p = 0; p < 60; ++p) out += "    1.000";
  out += "\r\n";
  for (int k = 0; k < 65; ++k) out += "  3.0";
  out += "\r\n  2.0 0 -1\r\n";
  return out;
}

// A placeholder glyph: a frame of the glyph box in colour 14, so that it can be told
// apart from the text colours.
std::vector<std::uint8_t> FrameGlyph(int width, int height) {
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

void PlaceholderGlyphs(GlyphImages& g) {
  for (auto& image : g.planet) image = FrameGlyph(14, 20);
  for (std::size_t k = 1; k < g.rus.size(); ++k) g.rus[k] = FrameGlyph(11, 10);
  for (auto& image : g.aspm) image = FrameGlyph(15, 13);
  for (auto& image : g.aspj) image = FrameGlyph(34, 11);
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += gfx::GetPixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

std::vector<std::uint8_t> Screen() {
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
    PlaceholderGlyphs(state_.glyphs);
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
void Keys(std::string_view script) {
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

TEST_F(SettingsScreenTest, EntryScreenShowsTablesHelpAndCursor) {
  ASSERT_FALSE(Run());
  WritePng("settings_screen_entry.png");
  // Help keys in colour 11, the explanations in 15.
  EXPECT_GT(CountColour(0, 2, 31, 9, gfx::kLightCyan), 20);
  EXPECT_GT(CountColour(40, 2, 160, 9, gfx::kWhite), 50);
  EXPECT_GT(CountColour(0, 40, 7, 47, gfx::kLightCyan), 5);  // the ± key
  // The object table is active: its heading framed in 13, both titles in 15.
  EXPECT_EQ(gfx::GetPixel(0, 57), gfx::kLightMagenta);
  EXPECT_EQ(gfx::GetPixel(108, 57), gfx::kBlack);
  EXPECT_EQ(CountColour(108, 80, 147, 87, gfx::kLightMagenta), 0);
  EXPECT_GT(CountColour(108, 80, 147, 87, gfx::kWhite), 20);
  // Object rows: cursor row 0 filled in 13, the others in 9; the orb in 12 on the
  // cursor row, 15 elsewhere, and none for the hidden body 9.
  EXPECT_EQ(gfx::GetPixel(22, 90), gfx::kLightMagenta);
  EXPECT_EQ(gfx::GetPixel(22, 110), gfx::kLightBlue);
  EXPECT_EQ(gfx::GetPixel(14, 80), gfx::kWhite);
  EXPECT_GT(CountColour(50, 85, 81, 92, gfx::kLightRed), 10);
  EXPECT_GT(CountColour(50, 105, 81, 112, gfx::kWhite), 10);
  EXPECT_EQ(CountColour(32, 261, 100, 279, gfx::kWhite), 0);
  EXPECT_GT(CountColour(16, 405, 28, 415, gfx::kWhite), 3);  // the letter H of row 16
  // Major angles in their class colours: 60 in 11, 30 in 10, -150 in 13.
  EXPECT_GT(CountColour(123, 140, 146, 147, gfx::kLightCyan), 5);
  EXPECT_GT(CountColour(123, 120, 146, 127, gfx::kLightGreen), 5);
  EXPECT_GT(CountColour(123, 200, 146, 207, gfx::kLightMagenta), 5);
  EXPECT_GT(CountColour(147, 140, 185, 147, gfx::kWhite), 10);
  // Minor aspects: 2 (12, positive) in 10, 3 (-13) in 13, 7 off shows only its image.
  EXPECT_GT(CountColour(246, 100, 271, 107, gfx::kLightGreen), 5);
  EXPECT_GT(CountColour(246, 115, 271, 122, gfx::kLightMagenta), 5);
  EXPECT_EQ(CountColour(246, 171, 319, 184, gfx::kWhite), 0);
  EXPECT_GT(CountColour(210, 172, 243, 182, gfx::kYellow), 10);
  // The common-orb cell: BCE and "0" at 505.
  EXPECT_GT(CountColour(432, 385, 455, 392, gfx::kWhite), 20);
  EXPECT_GT(CountColour(505, 385, 512, 392, gfx::kWhite), 5);
  EXPECT_EQ(CountColour(485, 385, 504, 392, gfx::kWhite), 0);
}

// The help lines, the table headings and the mark of the active table on entry, each
// text at its own place and in its own colour, and nothing else above the tables.
TEST_F(SettingsScreenTest, HelpLinesAndHeadingsStandAtTheirPlaces) {
  struct Label {
    int x, y, colour;
    std::string_view text;  // CP866
  };
  constexpr auto kPgUp = dos::Cp866("- СМЕНА ТАБЛИЦЫ");
  constexpr auto kDel = dos::Cp866("- ВКЛ/ВЫКЛ ОБЪЕКТ/АСПЕКТ");
  constexpr auto kIns = dos::Cp866("- ВВОД НОВОГО ОРБА");
  constexpr auto kStar = dos::Cp866("- ПРОТИВ/ПО ЧАСОВОЙ СТРЕЛКЕ");
  constexpr auto kSlash = dos::Cp866("- ВКЛ/ВЫКЛ МАЖОРНЫЕ/МИНОРНЫЕ АСПЕКТЫ");
  constexpr auto kPlusMinus = dos::Cp866("- ИЗМЕНИТЬ ЦВЕТ АСПЕКТА");
  constexpr auto kF2 = dos::Cp866("- ЗАПОМНИТЬ");
  constexpr auto kF11 = dos::Cp866("- ВОССТАНОВИТЬ СТАНДАРТ");
  constexpr auto kObject = dos::Cp866("ОБЪЕКТ");
  constexpr auto kOrb = dos::Cp866("ОРБ");
  constexpr auto kAspects = dos::Cp866("АСПЕКТЫ:");
  const int key = gfx::kLightCyan;
  const int text = gfx::kWhite;
  const Label kLabels[] = {{0, 2, key, "PgUp"},
                           {40, 2, text, kPgUp.view()},
                           {190, 2, key, "Del"},
                           {210, 2, text, kDel.view()},
                           {445, 2, key, "Ins"},
                           {465, 2, text, kIns.view()},
                           {0, 20, key, "*"},
                           {10, 20, text, kStar.view()},
                           {280, 20, key, "/"},
                           {295, 20, text, kSlash.view()},
                           {0, 40, key, "\xF1"},
                           {16, 40, text, kPlusMinus.view()},
                           {245, 40, key, "F2"},
                           {267, 40, text, kF2.view()},
                           {400, 40, key, "F11"},
                           {430, 40, text, kF11.view()},
                           {2, 60, text, kObject.view()},
                           {58, 60, text, kOrb.view()},
                           {112, 60, text, kAspects.view()},
                           {108, 80, text, "Major"},
                           {162, 80, text, kOrb.view()},
                           {210, 80, text, "Minor"},
                           {280, 80, text, kOrb.view()},
                           {390, 80, text, kOrb.view()},
                           {500, 80, text, kOrb.view()}};
  ASSERT_FALSE(Run());
  const std::vector<std::uint8_t> drawn = Screen();

  gfx::ClearDevice();
  for (const Label& label : kLabels) {
    gfx::SetColor(label.colour);
    DrawSettingsText(state_.glyphs, label.x, label.y, label.text);
  }
  gfx::SetColor(gfx::kLightMagenta);
  gfx::Rectangle(0, 57, 83, 70);
  const std::vector<std::uint8_t> expected = Screen();
  // Rows 0..79 across the screen; rows 80..87 right of the object table.
  for (int y = 0; y < 88; ++y) {
    for (int x = y < 80 ? 0 : 104; x < gfx::kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * gfx::kScreenWidth + x);
      ASSERT_EQ(drawn[i], expected[i]) << "at (" << x << ", " << y << ")";
    }
  }
}

// An image of the given box that shows its own number k: bit i of k sets the pixel
// (i, 2), and a bottom line makes every image visible.
std::vector<std::uint8_t> NumberedGlyph(int k, int width = 11, int height = 10) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
  for (int i = 0; i < 6; ++i) {
    if ((k >> i) & 1) pixels[static_cast<std::size_t>(2 * width + i)] = gfx::kYellow;
  }
  for (int x = 0; x < width; ++x) {
    pixels[static_cast<std::size_t>((height - 1) * width + x)] = gfx::kYellow;
  }
  return gfx::EncodeImage(width, height, pixels);
}

// Every Cyrillic capital reads as itself: the ten Latin look-alikes, 3 for З, bI for
// Ы and b for Ь as characters of the font; every other letter as its rus.grf image
// (Ё the 7th) two pixels above the text line; one 8-pixel cell per character.
TEST_F(SettingsScreenTest, CyrillicCapitalsDrawAsLookAlikesOrLetterImages) {
  for (int k = 1; k <= 33; ++k) state_.glyphs.rus[static_cast<std::size_t>(k)] = NumberedGlyph(k);
  struct Piece {
    std::string_view latin;  // empty: letter image `image`
    int image;
  };
  // А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я, then "-/:".
  constexpr auto kAlphabet = dos::Cp866("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ-/:");
  const Piece kExpected[] = {{"A", 0},  {"", 2},  {"B", 0}, {"", 4},  {"", 5},  {"E", 0},  {"", 7},
                             {"", 8},   {"3", 0}, {"", 10}, {"", 11}, {"K", 0}, {"", 13},  {"M", 0},
                             {"H", 0},  {"O", 0}, {"", 17}, {"P", 0}, {"C", 0}, {"T", 0},  {"", 21},
                             {"", 22},  {"", 23}, {"", 24}, {"", 25}, {"", 26}, {"", 27},  {"", 28},
                             {"bI", 0}, {"b", 0}, {"", 31}, {"", 32}, {"", 33}, {"-/:", 0}};
  constexpr int kX = 20;
  constexpr int kY = 200;
  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state_.glyphs, kX, kY, kAlphabet.view());
  const std::vector<std::uint8_t> drawn = Screen();

  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
  int x = kX;
  for (const Piece& piece : kExpected) {
    if (piece.latin.empty()) {
      gfx::PutImage(x, kY - 2, state_.glyphs.rus[static_cast<std::size_t>(piece.image)].data(),
                    gfx::kOrPut);
      x += 8;
    } else {
      gfx::OutTextXY(x, kY, piece.latin);
      x += 8 * static_cast<int>(piece.latin.size());
    }
  }
  EXPECT_TRUE(drawn == Screen());
  EXPECT_GT(CountColour(kX, kY - 2, kX + 8 * 40, kY + 8, gfx::kYellow), 20 * 8);  // 20 images
}

void TextAt(int x, int y, int colour, std::string_view text) {
  gfx::SetColor(colour);
  gfx::OutTextXY(x, y, text);
}

// The whole screen with the cursor on a cell of every kind (and off it), checked
// against the fingerprints of screens a person has looked at (each is written as
// PNG). Numbered glyphs show which image stands where. A deliberate change: look
// at the PNGs, then take the new fingerprints.
TEST_F(SettingsScreenTest, ScreensWithTheCursorOnEachKindOfCell) {
  for (std::size_t k = 0; k < state_.glyphs.planet.size(); ++k) {
    state_.glyphs.planet[k] = NumberedGlyph(static_cast<int>(k), 14, 20);
  }
  for (std::size_t k = 0; k < state_.glyphs.aspm.size(); ++k) {
    state_.glyphs.aspm[k] = NumberedGlyph(static_cast<int>(k), 15, 13);
  }
  for (std::size_t k = 0; k < state_.glyphs.aspj.size(); ++k) {
    state_.glyphs.aspj[k] = NumberedGlyph(static_cast<int>(k), 34, 11);
  }
  state_.settings.commonMinorOrb = 2.5;
  const struct {
    SettingsCursor cursor;
    const char* checksum;
  } kScreens[] = {
      {{kMajorTable, 3, 0}, "0x828d0ddf78aa438e"},  // no listed cell under the cursor
      {{kObjectTable, 0, 0}, "0x88dbfa0a9d880f11"},  {{kObjectTable, 9, 0}, "0xa1ff4fc3dc5002cb"},
      {{kObjectTable, 10, 0}, "0x49204d062056b515"}, {{kObjectTable, 13, 0}, "0x7f140917a729a74d"},
      {{kObjectTable, 14, 0}, "0x5161b5e1ea175291"}, {{kObjectTable, 16, 0}, "0xe3d8a432f6f0f1f1"},
      {{kMajorTable, 0, 0}, "0x514cb666b09cd6ee"},   {{kMajorTable, 2, 0}, "0x77bd0c2e9b1ee152"},
      {{kMajorTable, 5, 0}, "0xf90c6599afaf4d86"},   {{kMajorTable, 6, 0}, "0xf1c1613c81cde306"},
      {{kMinorTable, 0, 0}, "0xba348a1c9a4cb84b"},   {{kMinorTable, 5, 0}, "0x898eb801873433ff"},
      {{kMinorTable, 3, 1}, "0x7753b19aed020d4f"},   {{kMinorTable, 17, 2}, "0x596b968b8674e697"},
      {{kMinorTable, 19, 2}, "0x6cd1f7e5c2a001e5"},
  };
  for (const auto& screen : kScreens) {
    const SettingsCursor& c = screen.cursor;
    const std::string name = "settings_cursor_" + std::to_string(c.table) + "_" +
                             std::to_string(c.row) + "_" + std::to_string(c.column);
    SCOPED_TRACE(name);
    DrawSettingsScreen(state_, c);
    EXPECT_EQ(test_support::ChecksumText(test_support::ScreenChecksum()), screen.checksum);
    WritePng(name + ".png");
  }
}

// While an orb is typed, the old orb text is gone and each character typed so far
// stands at its echo place in colour 13.
TEST_F(SettingsScreenTest, TypedOrbCharactersAreEchoedInTheClearedField) {
  struct Case {
    const char* keys;
    int x, y;  // the first character; each next one 8 pixels further right
    int x1, x2;
  } kCases[] = {
      {"Ins 1.", 53, 85, 45, 100},
      {"PgUp Down Ins 1.", 154, 120, 147, 200},
      {"PgUp*2 Right Down*2 Ins 1.", 391, 130, 382, 427},
      {"PgUp*2 Right*2 Up Ins 1.", 501, 385, 466, 545},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    state_.settings = UserSettings();
    kbd::ScriptClear();
    Keys(c.keys);
    ASSERT_FALSE(Run());
    const std::vector<std::uint8_t> drawn = Screen();
    gfx::ClearDevice();
    TextAt(c.x, c.y, gfx::kLightMagenta, "1");
    TextAt(c.x + 8, c.y, gfx::kLightMagenta, ".");
    const std::vector<std::uint8_t> expected = Screen();
    int differing = 0;
    for (int y = c.y; y < c.y + 8; ++y) {
      for (int x = c.x1; x <= c.x2; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * gfx::kScreenWidth + x);
        differing += drawn[i] != expected[i] ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// After any keys, the screen drawn cell by cell equals the whole screen drawn anew
// from the settings that resulted, with the cursor where the keys left it.
TEST_F(SettingsScreenTest, CellRedrawsMatchAFreshScreen) {
  struct Case {
    const char* name;
    const char* keys;
    SettingsCursor cursor;
  };
  const Case kCases[] = {
      {"object moves", "Down*3 Up End", {kObjectTable, 16, 0}},
      {"object del and ins", "Del Down Ins 12.5 Enter", {kObjectTable, 3, 0}},
      {"major table", "PgUp Down*2 - + - Del", {kMajorTable, 3, 0}},
      {"minor moves", "PgUp*2 Right Up Right Down Left Left", {kMinorTable, 19, 0}},
      {"minor column 2", "PgUp*2 Right*2 End Down", {kMinorTable, 19, 2}},
      {"common orb", "PgUp*2 Right*2 Up Ins 1.5 Home", {kMinorTable, 0, 2}},
      {"common orb then a single orb",
       "PgUp*2 Right*2 Up Ins 1.5 Enter Ins 4 Enter",
       {kMinorTable, 1, 2}},
      {"slash cycle", "PgUp*2 Down //", {kMinorTable, 1, 0}},
      {"slash cycle round", "PgUp ////", {kMajorTable, 0, 0}},
      {"minor del and class", "PgUp*2 Down*5 Del Up +", {kMinorTable, 5, 0}},
      {"back to objects", "PgUp*3 Down", {kObjectTable, 1, 0}},
      {"factory settings", "PgUp Down F11", {kObjectTable, 0, 0}},
      {"wide orbs replaced",
       "Ins 12345 Up Ins 1 Enter PgUp Ins 99999 Up Ins 2 Enter PgUp Ins 12345 Up Ins 3 Enter",
       {kMinorTable, 1, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    state_.settings = UserSettings();
    state_.runtime.minorOn = 0;
    kbd::ScriptClear();
    Keys(c.keys);
    ASSERT_FALSE(Run());
    const std::vector<std::uint8_t> drawn = Screen();
    DrawSettingsScreen(state_, c.cursor);
    const std::vector<std::uint8_t> fresh = Screen();
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] != fresh[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % gfx::kScreenWidth << ", "
                            << first / gfx::kScreenWidth << ")";
    if (differing != 0) WritePng(std::string("settings_screen_mismatch_") + c.name + ".png");
  }
}

TEST_F(SettingsScreenTest, DelOnEachTable) {
  // The last object row is switched off and the cursor goes to row 0; major 2 off;
  // minor aspect 3 (column 0, row 1) off, then the next row down.
  Keys("End Del Del PgUp Down*2 Del PgUp Down Del Del Esc");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.showFlag[16], 0);
  EXPECT_EQ(state_.settings.showFlag[0], 0);
  EXPECT_EQ(state_.settings.showFlag[1], 1);
  EXPECT_EQ(state_.settings.majorAngle[2], 1);
  EXPECT_EQ(state_.settings.minorAngle[3], -1);
  EXPECT_EQ(state_.settings.minorAngle[4], 1);
  EXPECT_EQ(state_.settings.minorAngle[5], -15);
}

TEST_F(SettingsScreenTest, InsFollowedByEnterStoresZeroAndStays) {
  // On row 2 an extended key ends the entry and is dropped; on row 3 the fifth
  // character ends it, and "6" is no key of the screen.
  Keys("Down Ins Enter Ins Ins Ins 123456 Esc");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.objectOrb[1], 0);
  EXPECT_EQ(state_.settings.objectOrb[2], 0);
  EXPECT_EQ(state_.settings.objectOrb[3], 12345);
  EXPECT_EQ(state_.settings.objectOrb[0], 6);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
}

TEST_F(SettingsScreenTest, CommonOrbReachesTheMinorGroupUntilASingleOrb) {
  // Column 2 ends at row 17, and Down from there reaches the common-orb row.
  Keys("PgUp*2 Right*2 End Down Ins 2.5 Enter");
  ASSERT_FALSE(Run());
  WritePng("settings_screen_common_orb.png");
  const ChartSettings& s = state_.settings;
  EXPECT_EQ(s.commonMinorOrb, 2.5);
  for (int k = 0; k < 65; ++k) {
    const bool minorGroup = k == 1 || k == 5 || k >= 7;
    EXPECT_EQ(s.aspectOrb[k], minorGroup ? 2.5 : 5) << "aspect " << k;
  }
  // The orb shows in major rows 1 and 5 and in every minor row that is on.
  auto orbPixels = [](int x, int y) { return CountColour(x, y, x + 39, y + 7, gfx::kWhite); };
  const int shown = orbPixels(146, 120);
  EXPECT_GT(shown, 10);
  EXPECT_EQ(orbPixels(146, 200), shown);
  for (int q = 0; q < 3; ++q) {
    for (int r = 0; r < (q == 2 ? 18 : 20); ++r) {
      if (MinorAspectAt(q, r) == 7) continue;  // off
      EXPECT_EQ(orbPixels(110 * q + 265, 15 * r + 100), shown) << q << ", " << r;
    }
  }
  EXPECT_GT(CountColour(485, 385, 524, 392, gfx::kWhite), 10);

  // One minor orb later: the common orb is back to 0, and F2 records that.
  kbd::ScriptClear();
  Keys("PgUp*2 Ins 4 Enter F2");
  ASSERT_TRUE(Run());
  ChartSettings saved;
  LoadSettings(saved, "conf.dta");
  EXPECT_EQ(saved.commonMinorOrb, 0);
  EXPECT_EQ(saved.aspectOrb[7], 4);
  EXPECT_EQ(saved.aspectOrb[8], 2.5);
}

// Orbs wider than their fields stop short of the next table or column.
TEST_F(SettingsScreenTest, WideOrbsStayInTheirFields) {
  state_.settings.objectOrb[3] = 12345;
  state_.settings.aspectOrb[3] = 12345;
  state_.settings.aspectOrb[5 + 5] = 12345;  // minor aspect 5: column 0, row 3
  DrawSettingsScreen(state_, {kMinorTable, 3, 1});
  EXPECT_GT(CountColour(50, 145, 103, 152, gfx::kWhite), 30);
  EXPECT_EQ(CountColour(104, 141, 107, 159, gfx::kWhite), 0);
  EXPECT_EQ(CountColour(206, 155, 209, 167, gfx::kWhite), 0);
  EXPECT_EQ(CountColour(318, 145, 319, 152, gfx::kWhite), 0);
  EXPECT_EQ(gfx::GetPixel(318, 150), gfx::kLightMagenta);  // the cursor frame beside it
}

// The delivered glyph files of the build's data directory, when it has been built:
// the screens on entry and after a few edits, written as PNG files beside the test.
TEST_F(SettingsScreenTest, ScreensWithTheDeliveredGlyphs) {
  const fs::path data = home_ / ".." / ".." / "data";
  if (!fs::exists(data / "rus.grf")) GTEST_SKIP() << "no data directory at " << data;
  for (const char* name :
       {"planet.grf", "rus.grf", "sign.grf", "rome.grf", "aspm.grf", "aspj.grf", "conf0.dta"}) {
    fs::copy_file(data / name, name, fs::copy_options::overwrite_existing);
  }
  LoadGlyphFiles(state_);
  LoadSettings(state_.settings, "conf0.dta");
  Keys("");
  ASSERT_FALSE(Run());
  WritePng("settings_screen_delivered_entry.png");
  // The letter images of the headings are drawn: Б of ОБЪЕКТ at x = 10.
  EXPECT_GT(CountColour(10, 58, 17, 67, gfx::kWhite), 10);

  Keys(
      "Del Down Ins 3.5 Enter PgUp Down*2 Del Down - PgUp Right*2 End Down Ins 1.5 Enter /// Down "
      "Ins 4 Enter Up");
  ASSERT_FALSE(Run());
  WritePng("settings_screen_delivered_edits.png");
}

TEST_F(SettingsScreenTest, EscAndStarLeaveWithTheChangesInMemoryOnly) {
  const std::string file = ReadFile("conf.dta");
  Keys("Del Esc Down");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.showFlag[0], 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 2);

  // * turns the wheel the other way and leaves at once.
  kbd::ScriptClear();
  Keys("PgUp * Del");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.settings.majorAngle[0], 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 2);
  Keys("*");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.wheelDirection, 1);

  EXPECT_EQ(ReadFile("conf.dta"), file);
  // On exit the screen is cleared and the colour is 15.
  EXPECT_EQ(CountColour(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, gfx::kBlack),
            gfx::kScreenWidth * gfx::kScreenHeight);
  EXPECT_EQ(gfx::GetColor(), gfx::kWhite);
}

TEST_F(SettingsScreenTest, PlusAndMinusChangeOnlyAspectsThatAreOn) {
  // Major 2 switched off, then - on it; minor aspect 7 (off) and the common-orb cell.
  Keys("PgUp Down*2 Del Up - + PgUp Down*5 - + PgUp Right*2 Up - Esc");
  ASSERT_TRUE(Run());
  ChartSettings expected = UserSettings();
  expected.majorAngle[2] = 1;
  EXPECT_EQ(state_.settings.majorAngle, expected.majorAngle);
  EXPECT_EQ(state_.settings.minorAngle, expected.minorAngle);
  EXPECT_EQ(state_.settings.commonMinorOrb, 0);
}

TEST_F(SettingsScreenTest, SlashFromMajorOnlySwitchesTheStrongMajorsOff) {
  Keys("/");
  ASSERT_FALSE(Run());
  const std::array<double, 7> expected = {0, 30, 1, 1, 1, -150, 1};
  EXPECT_EQ(state_.settings.majorAngle, expected);
  EXPECT_EQ(state_.settings.majorOn, 0);
  EXPECT_EQ(state_.runtime.minorOn, 0);
  // Rows 2, 3, 4 and 6 show only their images; row 0 keeps its angle and orb.
  for (int u : {2, 3, 4, 6}) {
    EXPECT_EQ(CountColour(123, 20 * u + 96, 200, 20 * u + 110, gfx::kBlack), 78 * 15) << u;
  }
  EXPECT_GT(CountColour(123, 100, 146, 107, gfx::kLightCyan), 5);
  EXPECT_GT(CountColour(147, 100, 185, 107, gfx::kWhite), 10);
}

TEST_F(SettingsScreenTest, FactorySettingsForThisRunOnly) {
  const std::string file = ReadFile("conf.dta");
  const std::string factory = ReadFile("conf0.dta");
  state_.runtime.minorOn = 1;
  const SettingsRuntime runtime = state_.runtime;
  Keys("Del PgUp F11");
  ASSERT_FALSE(Run());
  // Drawn anew from the start: the object table active, its row 0 the cursor.
  EXPECT_EQ(gfx::GetPixel(0, 57), gfx::kLightMagenta);
  EXPECT_EQ(gfx::GetPixel(22, 90), gfx::kLightMagenta);
  Keys("Esc");
  ASSERT_TRUE(Run());
  ChartSettings expected;
  LoadSettings(expected, "conf0.dta");
  EXPECT_EQ(state_.settings.showFlag, expected.showFlag);
  EXPECT_EQ(state_.settings.objectOrb, expected.objectOrb);
  EXPECT_EQ(state_.settings.majorAngle, expected.majorAngle);
  EXPECT_EQ(state_.settings.minorAngle, expected.minorAngle);
  EXPECT_EQ(state_.settings.aspectOrb, expected.aspectOrb);
  EXPECT_EQ(state_.settings.commonMinorOrb, 2);
  EXPECT_EQ(state_.settings.majorOn, 0);
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.runtime.minorOn, 1);
  EXPECT_EQ(state_.runtime.majorAngleReference, runtime.majorAngleReference);
  EXPECT_EQ(state_.runtime.minorAngleReference, runtime.minorAngleReference);
  EXPECT_EQ(ReadFile("conf.dta"), file);
  EXPECT_EQ(ReadFile("conf0.dta"), factory);
}

TEST_F(SettingsScreenTest, MissingFactoryFileEndsTheProgram) {
  fs::remove("conf0.dta");
  Keys("F11");
  EXPECT_RUN_ERROR(Run(), 2, "conf0.dta");
}

TEST_F(SettingsScreenTest, F2WritesSettingsThatReadBack) {
  state_.settings.majorAngle[4] = -120.4;
  state_.settings.minorAngle[9] = 360.0 / 7;
  state_.runtime.minorAngleReference[3] = 360.0 / 7;
  // Object 2 orb 3.25, major 6 orb 7.5, minor aspect 3 on -51.429 (reference),
  // the direction kept, then saved.
  Keys("Down*2 Ins 3.25 Enter PgUp End Ins 7.5 Enter PgUp Down Del Up Del F2");
  ASSERT_TRUE(Run());
  ChartSettings back;
  LoadSettings(back, "conf.dta");
  const ChartSettings& s = state_.settings;
  EXPECT_EQ(back.showFlag, s.showFlag);
  // Major angles come back as whole degrees, minor angles with 3 decimals and
  // orbs with 1 decimal: within half the last digit written.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(back.majorAngle[i], std::nearbyint(s.majorAngle[i])) << i;
  for (int p = 0; p < 60; ++p) EXPECT_NEAR(back.minorAngle[p], s.minorAngle[p], 5e-4 + 1e-9) << p;
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(back.objectOrb[i], s.objectOrb[i], 0.05 + 1e-9) << i;
  for (int k = 0; k < 65; ++k) EXPECT_NEAR(back.aspectOrb[k], s.aspectOrb[k], 0.05 + 1e-9) << k;
  EXPECT_EQ(back.commonMinorOrb, s.commonMinorOrb);
  EXPECT_EQ(back.majorOn, s.majorOn);
  EXPECT_EQ(back.wheelDirection, s.wheelDirection);
  EXPECT_EQ(s.objectOrb[2], 3.25);
  EXPECT_EQ(s.aspectOrb[6], 7.5);
  EXPECT_NEAR(back.minorAngle[3], -51.429, 1e-9);
  EXPECT_EQ(back.majorAngle[4], -120);
}

// A failed F2 ends nothing: the screen stays with the edits, conf.dta stays as it
// was, no temporary file is left, and the reason shows in light red where the help
// line of F2 stood until the next key. Each cause is made in a child process (a
// file-size limit for a full disk, the unprivileged user "nobody" for a directory
// that may not be written), which reports the first check that failed.
TEST_F(SettingsScreenTest, AFailedSaveIsShownAndTheScreenStays) {
  const std::string file = ReadFile("conf.dta");
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const struct {
    const char* what;
    int error;
    std::function<void()> cause;
  } cases[] = {
      {"a full disk", EFBIG,
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{200, 200};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"a directory that may not be written", EACCES,
       [this, readOnly] {
         fs::permissions(dir_, readOnly);
         constexpr uid_t kNobody = 65534;
         if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::exit(77);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int initialFlag = state_.settings.showFlag[0];
    const auto child = [&] {
      c.cause();
      Keys("Del F2");
      if (Run()) std::exit(1);                                       // the screen was left
      if (state_.settings.showFlag[0] == initialFlag) std::exit(2);  // the edit was lost
      if (ReadFile("conf.dta") != file) std::exit(3);
      for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename();
        if (name != "conf.dta" && name != "conf0.dta") std::exit(4);
      }
      if (CountColour(0, 38, 639, 49, gfx::kLightRed) < 50) std::exit(5);  // no message
      if (CountColour(245, 40, 262, 48, gfx::kLightCyan) != 0) std::exit(6);
      if (const char* png = std::getenv("SETTINGS_SAVE_FAILURE_PNG")) gfx::WritePng(png);
      // The next key brings the help line back.
      Keys("Down");
      Run();
      if (CountColour(0, 38, 639, 49, gfx::kLightRed) != 0) std::exit(7);
      if (CountColour(245, 40, 262, 48, gfx::kLightCyan) == 0) std::exit(8);
      std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadFile("conf.dta"), file);
  }
  // The message names the file and the reason.
  const struct {
    int error;
    const char* message;
  } kMessages[] = {
      {EACCES, "conf.dta НЕ ЗАПИСАН: НЕТ ПРАВ НА ЗАПИСЬ"},
      {ENOSPC, "conf.dta НЕ ЗАПИСАН: НЕТ МЕСТА НА ДИСКЕ"},
      {EROFS, "conf.dta НЕ ЗАПИСАН: ДИСК ТОЛЬКО ДЛЯ ЧТЕНИЯ"},
      {EISDIR, "conf.dta НЕ ЗАПИСАН: ЭТО НЕ ФАЙЛ"},
      {ENOTDIR, "conf.dta НЕ ЗАПИСАН: НЕТ КАТАЛОГА"},
      {EIO, "conf.dta НЕ ЗАПИСАН: ОШИБКА ЗАПИСИ"},
  };
  for (const auto& m : kMessages)
    EXPECT_EQ(dos::Cp866ToUtf8(SaveFailureMessage(m.error)), m.message);

  // Once the cause is gone, F2 saves and leaves.
  kbd::ScriptClear();
  Keys("Del F2");
  EXPECT_TRUE(Run());
  ChartSettings saved;
  LoadSettings(saved, "conf.dta");
  EXPECT_EQ(saved.showFlag[0], state_.settings.showFlag[0]);
}

}  // namespace
}  // namespace chart
