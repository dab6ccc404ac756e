// The settings screen as drawn: the tables, help lines and headings, the cursor
// on each kind of cell, typed echoes and redrawn cells (fixture in
// settings_screen_fixture.h).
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
#include "tests/chart/settings_screen_fixture.h"
#include "tests/support/screen_checksum.h"

namespace chart {
namespace {

using namespace settings_test;
namespace fs = std::filesystem;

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
    DrawSettingsText(state_.view.glyphs, label.x, label.y, label.text);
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
  for (int k = 1; k <= 33; ++k)
    state_.view.glyphs.rus[static_cast<std::size_t>(k)] = NumberedGlyph(k);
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
  DrawSettingsText(state_.view.glyphs, kX, kY, kAlphabet.view());
  const std::vector<std::uint8_t> drawn = Screen();

  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
  int x = kX;
  for (const Piece& piece : kExpected) {
    if (piece.latin.empty()) {
      gfx::PutImage(x, kY - 2, state_.view.glyphs.rus[static_cast<std::size_t>(piece.image)].data(),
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
  for (std::size_t k = 0; k < state_.view.glyphs.planet.size(); ++k) {
    state_.view.glyphs.planet[k] = NumberedGlyph(static_cast<int>(k), 14, 20);
  }
  for (std::size_t k = 0; k < state_.view.glyphs.aspm.size(); ++k) {
    state_.view.glyphs.aspm[k] = NumberedGlyph(static_cast<int>(k), 15, 13);
  }
  for (std::size_t k = 0; k < state_.view.glyphs.aspj.size(); ++k) {
    state_.view.glyphs.aspj[k] = NumberedGlyph(static_cast<int>(k), 34, 11);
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
  LoadGlyphFiles(state_.view.glyphs);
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

}  // namespace
}  // namespace chart
