// EditPlaceName with scripted keys, and the mixed Latin and Cyrillic text.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_screen.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_draw_fixture.h"

namespace chart {
namespace {

using testing::ChartScreenTest;
using testing::PixelAt;
using testing::PlaceholderGlyphs;
using testing::PlaceholderIndexAt;
using testing::TextShownAt;

// Drives EditPlaceName with scripted keys and checks both the text it returns and what it leaves
// on the screen. A test queues its keys, Edit adds Enter and runs the editor, and pixel probes
// then find the letters, the cursor bar and the edges of the box. The key queue is shared, so it
// has to be empty before the next run. Separate tests check the rule that maps CP866 letters to
// images and the drawing of mixed text.
constexpr int kBoxX = 0;
constexpr int kBoxY = 450;
// With cells 11 pixels wide, cell 14 passes the fit test used in CursorCell, as 11 * 14 + 14 =
// 168, and cell 15 would need 179. That makes 15 visible cells.
constexpr int kBoxX2 = 170;

class EditPlaceNameTest : public ChartScreenTest {
 protected:
  // Runs the editor over the scripted keys (Enter is added) and returns the text.
  std::string Edit() {
    // Joins the queue behind the test's own keys, so those must be scripted before Edit is called.
    kbd::ScriptKeys({kbd::kEnter});
    // The expected results contain nothing of OLD, which shows that the editor starts from an
    // empty text.
    std::string text = "OLD";
    EditPlaceName(state_, kBoxX, kBoxY, kBoxX2, text);
    // Keys left over would mean that the editor ended before it reached the final Enter.
    EXPECT_EQ(kbd::ScriptRemaining(), 0);
    return text;
  }
  // The cell under the cursor bar is black at the top row, the others cyan.
  static int CursorCell() {
    // Stays -1 when no cell has the bar. Should several be black, the last one wins.
    int cursor = -1;
    for (int cell = 0; kBoxX + 11 * cell + 14 <= kBoxX2; ++cell) {
      if (PixelAt(kBoxX + 11 * cell + 9, kBoxY) == gfx::kBlack) cursor = cell;
    }
    return cursor;
  }
  ChartState state_ = [] {
    ChartState s;
    s.view.glyphs = PlaceholderGlyphs();
    return s;
  }();
};

TEST_F(EditPlaceNameTest, CyrillicLettersAreStoredAsCapitalsAndShownAsImages) {
  kbd::ScriptText(dos::Cp866("мос"));
  EXPECT_EQ(Edit(), dos::Cp866("МОС").str());
  // М, О, С are rus.grf images 14, 16, 19 in cells 0, 1, 2.
  const int images[] = {14, 16, 19};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PlaceholderIndexAt(kBoxX + 5 + 11 * i, kBoxY + 2), images[i]) << i;
  }
  // The cursor rests one cell past the last letter, ready to append.
  EXPECT_EQ(CursorCell(), 3);
}

TEST_F(EditPlaceNameTest, TypingOverwritesAtTheCursor) {
  kbd::ScriptText("ab");
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptText("x");
  // Home puts the cursor on the A, x replaces it and the cursor moves on to cell 1.
  EXPECT_EQ(Edit(), "XB");
  EXPECT_EQ(CursorCell(), 1);  // on the B
  EXPECT_TRUE(TextShownAt(kBoxX + 5, kBoxY + 2, "X"));
  EXPECT_TRUE(TextShownAt(kBoxX + 16, kBoxY + 2, "B"));
}

TEST_F(EditPlaceNameTest, KeyTable) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*keys)();
    std::string text;
  };
  const Case cases[] = {
      {"Ins on an empty text", [] { kbd::ScriptExtended(kbd::kIns); }, " "},
      {"Backspace at position 0", [] { kbd::ScriptKeys({kbd::kBackspace}); }, ""},
      {"Backspace at the start of a text",
       [] {
         kbd::ScriptText("ab");
         kbd::ScriptExtended(kbd::kHome);
         kbd::ScriptKeys({kbd::kBackspace});
       },
       "AB"},
      {"Backspace at the end",
       [] {
         kbd::ScriptText("abc");
         kbd::ScriptKeys({kbd::kBackspace});
       },
       "AB"},
      {"Del under the cursor",
       [] {
         kbd::ScriptText("abc");
         kbd::ScriptExtended(kbd::kHome);
         kbd::ScriptExtended(kbd::kDel);
       },
       "BC"},
      {"Del past the end does nothing",
       [] {
         // Typing leaves the cursor behind the c, where there is no letter to delete.
         kbd::ScriptText("abc");
         kbd::ScriptExtended(kbd::kDel);
       },
       "ABC"},
      {"End then Del removes the last letter and the cursor steps back",
       [] {
         // End goes onto the last letter, not behind it. Del then removes the c and the cursor
         // steps back onto the B, which z overwrites. Without the step back the result would be
         // ABZ.
         kbd::ScriptText("abc");
         kbd::ScriptExtended(kbd::kEnd);
         kbd::ScriptExtended(kbd::kDel);
         kbd::ScriptText("z");
       },
       "AZ"},
      {"Left and Right stay inside the text",
       [] {
         // Two of the four Left keys already reach the start, so x replaces the A. Right stops
         // behind the last letter, so y is appended instead of replacing the B.
         kbd::ScriptText("ab");
         for (int i = 0; i < 4; ++i) kbd::ScriptExtended(kbd::kLeft);
         kbd::ScriptText("x");
         for (int i = 0; i < 4; ++i) kbd::ScriptExtended(kbd::kRight);
         kbd::ScriptText("y");
       },
       "XBY"},
      {"Ins opens a blank under the cursor",
       [] {
         // Ins shifts the text to " AB" and leaves the cursor on the new blank, which the hyphen
         // then overwrites.
         kbd::ScriptText("ab");
         kbd::ScriptExtended(kbd::kHome);
         kbd::ScriptExtended(kbd::kIns);
         kbd::ScriptText("-");
       },
       "-AB"},
      {"Digits, blank, Esc and other keys are ignored",
       [] {
         // The b arrives after the ignored 1 and blank, and Esc neither ends the edit nor discards
         // the text. Code 200 lies outside the CP866 letters.
         kbd::ScriptText("a1 b");
         kbd::ScriptKeys({kbd::kEsc, '.', 200});
         kbd::ScriptExtended(kbd::kUp);
         kbd::ScriptExtended(kbd::kF2);
       },
       "AB"},
      {"Extended codes are not letters",
       [] {
         // Taken as letters, the two codes would give "MR". Right has nowhere to go in an empty
         // text, and Ins adds the one blank.
         kbd::ScriptExtended(kbd::kRight);  // scan code 77 is 'M'
         kbd::ScriptExtended(kbd::kIns);    // 82 is 'R'
       },
       " "},
      {"Latin and Cyrillic upper-casing, Yo included",
       [] { kbd::ScriptText(dos::Cp866("zZпрятЁё")); }, dos::Cp866("ZZПРЯТЁЁ").str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops keys that a failed case left unread, which would otherwise run into the next case.
    kbd::ScriptClear();
    c.keys();
    EXPECT_EQ(Edit(), c.text);
  }
}

TEST_F(EditPlaceNameTest, TextKeepsAtMost25Characters) {
  // Of the 28 letters the first 25, a to y, are kept and the last three are dropped. Ins then
  // changes nothing, so q replaces the A and the Y stays at the end.
  kbd::ScriptText("abcdefghijklmnopqrstuvwxyzab");
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptExtended(kbd::kIns);  // a full text takes no blank
  kbd::ScriptText("q");
  EXPECT_EQ(Edit(), "QBCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST_F(EditPlaceNameTest, LongNamesScrollInsideTheBox) {
  // The box holds 15 cells. A longer name scrolls to keep the cursor in view and
  // nothing is drawn past the box, so deleted letters leave nothing behind.
  const auto nothingPastTheBox = [] {
    // Covers the 13 rows of the box, from the column after its right edge to the edge of the
    // screen.
    for (int y = kBoxY; y <= kBoxY + 12; ++y) {
      for (int x = kBoxX2 + 1; x < gfx::kScreenWidth; ++x) {
        if (PixelAt(x, y) != gfx::kBlack) return false;
      }
    }
    return true;
  };
  kbd::ScriptText("abcdefghijklmnopqrst");
  EXPECT_EQ(Edit(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(nothingPastTheBox());
  // The cursor is at position 20 and shown in cell 14, so the view starts at letter 6, the G. The
  // T, letter 19, falls in cell 13.
  EXPECT_EQ(CursorCell(), 14);                          // after the T
  EXPECT_TRUE(TextShownAt(kBoxX + 5, kBoxY + 2, "G"));  // the first six scrolled out
  EXPECT_TRUE(TextShownAt(kBoxX + 5 + 11 * 13, kBoxY + 2, "T"));

  kbd::ScriptText("abcdefghijklmnopqrst");
  // Leaves 16 letters, still one more than the box holds. After Home the view starts at the A
  // again, cell 14 shows the O and the P stays hidden.
  for (int i = 0; i < 4; ++i) kbd::ScriptKeys({kbd::kBackspace});
  kbd::ScriptExtended(kbd::kHome);
  EXPECT_EQ(Edit(), "ABCDEFGHIJKLMNOP");
  EXPECT_TRUE(nothingPastTheBox());
  EXPECT_EQ(CursorCell(), 0);
  EXPECT_TRUE(TextShownAt(kBoxX + 5, kBoxY + 2, "A"));
  EXPECT_TRUE(TextShownAt(kBoxX + 5 + 11 * 14, kBoxY + 2, "O"));
}

TEST_F(EditPlaceNameTest, ClearsItsAreaAndDrawsTheBox) {
  // A white background makes the cleared area visible, since black on an already black screen
  // would prove nothing.
  gfx::SetFillStyle(gfx::kSolidFill, gfx::kWhite);
  gfx::Bar(0, 440, 200, 479);
  kbd::ScriptText("a");
  Edit();
  EXPECT_EQ(PixelAt(kBoxX2, kBoxY), gfx::kCyan);
  EXPECT_EQ(PixelAt(kBoxX2, kBoxY + 12), gfx::kCyan);
  EXPECT_EQ(PixelAt(kBoxX2, kBoxY + 13), gfx::kBlack);  // cleared down to y + 15
  EXPECT_EQ(PixelAt(kBoxX2, kBoxY + 15), gfx::kBlack);
  EXPECT_EQ(PixelAt(kBoxX2, kBoxY + 16), gfx::kWhite);
  // Column 170 still belongs to the box, and clearing stops there.
  EXPECT_EQ(PixelAt(kBoxX2 + 1, kBoxY), gfx::kWhite);
}

TEST(CyrillicImages, IndexRule) {
  struct Case {
    int code, upper, image;
  };
  // The codes sit at the ends of the letter ranges. Lower case drops by 32 from 160 to 175 and by
  // 80 from 224 to 239, so 175 gives 143 and 224 gives 144. The image is then the code less 127 up
  // to 133, and less 126 from 134 on, because Ё takes number 7.
  const Case cases[] = {
      {128, 128, 1},   // А
      {133, 133, 6},   // Е
      {134, 134, 8},   // Ж: image 7 is Ё
      {159, 159, 33},  // Я
      {160, 128, 1},   // а
      {175, 143, 17},  // п
      {224, 144, 18},  // р
      {239, 159, 33},  // я
      {240, 240, 7},   // Ё
      {241, 240, 7},   // ё
      {'A', 'A', -1},
  };
  for (const Case& c : cases) {
    const int upper = dos::UpperCp866(static_cast<unsigned char>(c.code));
    EXPECT_EQ(upper, c.upper) << c.code;
    EXPECT_EQ(RusImageIndex(upper), c.image) << c.code;
  }
}

class MixedTextTest : public ChartScreenTest {};

TEST_F(MixedTextTest, CyrillicAsImagesOthersInTheFont) {
  ChartState state;
  state.view.glyphs = PlaceholderGlyphs();
  // A colour other than white, so the last check shows that DrawMixedText itself leaves white set.
  gfx::SetColor(gfx::kLightRed);
  // The x positions add up from the widths: 100, 110 after the image, 118 and 126 after two font
  // characters, and 136 after the second image.
  DrawMixedText(state, 100, 50, dos::Cp866("жK-ёA"));
  EXPECT_EQ(PlaceholderIndexAt(100, 50), 8);  // Ж, 10 pixels wide
  EXPECT_TRUE(TextShownAt(110, 52, "K"));     // 8 pixels wide, 2 lower
  EXPECT_TRUE(TextShownAt(118, 52, "-"));
  EXPECT_EQ(PlaceholderIndexAt(126, 50), 7);  // Ё
  EXPECT_TRUE(TextShownAt(136, 52, "A"));
  EXPECT_EQ(gfx::GetColor(), gfx::kWhite);
}

}  // namespace
}  // namespace chart
