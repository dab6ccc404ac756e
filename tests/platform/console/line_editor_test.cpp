#include "platform/console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_capture.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"

namespace con {
namespace {

class LineEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    CaptureReset();
    kbd::ScriptClear();
  }
};

// A key of a case: a typed text, or an extended key by its scan code.
struct Key {
  std::string text;
  int scan = 0;
};

void Script(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    if (key.scan != 0) {
      kbd::ScriptExtended(key.scan);
    } else {
      kbd::ScriptText(key.text);
    }
  }
}

const Key kLeft{"", kbd::kLeft};
const Key kRight{"", kbd::kRight};
const Key kHome{"", kbd::kHome};
const Key kEnd{"", kbd::kEnd};
const Key kDel{"", kbd::kDel};
const Key kBack{"\b"};
const Key kEsc{"\x1b"};

TEST_F(LineEditorTest, EditingKeys) {
  // Each case: the keys, then the line Enter gives; the screen must show that line
  // and nothing after it.
  const struct {
    const char* name;
    std::vector<Key> keys;
    const char* line;
  } kCases[] = {
      {"left moves, typing inserts",
       {{"2103.1995"}, kLeft, kLeft, kLeft, kLeft, kLeft, {"."}},
       "2103..1995"},
      {"left then insert in the middle",
       {{"21.3.1995"}, kHome, kRight, kRight, kRight, {"0"}},
       "21.03.1995"},
      {"home inserts at the start", {{"1.03.1995"}, kHome, {"2"}}, "21.03.1995"},
      {"end appends", {{"21.03.199"}, kHome, kEnd, {"5"}}, "21.03.1995"},
      {"delete under the cursor",
       {{"21.033.1995"}, kHome, kRight, kRight, kRight, kRight, kDel},
       "21.03.1995"},
      {"delete at the end does nothing", {{"21.03.1995"}, kDel}, "21.03.1995"},
      {"backspace before the cursor",
       {{"21.003.1995"}, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kBack},
       "21.03.1995"},
      {"backspace at the start does nothing", {{"5"}, kHome, kBack}, "5"},
      {"right at the end does nothing", {{"ab"}, kRight, {"c"}}, "abc"},
      {"esc clears a line with text", {{"1999"}, kLeft, kEsc, {"21.03.1995"}}, "21.03.1995"},
      {"other keys are ignored", {{"ab"}, {"", kbd::kUp}, {"\t"}, {"c"}}, "abc"},
  };
  for (const auto& c : kCases) {
    CaptureReset();
    Script(c.keys);
    kbd::ScriptText("\r");
    const LineEntry entry = EditLine(255, LineKeys::kEditing);
    EXPECT_EQ(entry.status, LineStatus::kEntered) << c.name;
    EXPECT_EQ(entry.text, c.line) << c.name;
    EXPECT_EQ(CaptureScreen()[0], c.line) << c.name;
    EXPECT_EQ(CaptureRow(), 2) << c.name;
  }
}

TEST_F(LineEditorTest, EscOnAnEmptyLineGoesBack) {
  kbd::ScriptText("abc");
  kbd::ScriptKeys({kbd::kEsc, kbd::kEsc});
  const LineEntry entry = EditLine(255, LineKeys::kEditing);
  EXPECT_EQ(entry.status, LineStatus::kBack);
  EXPECT_EQ(entry.text, "");
  EXPECT_EQ(CaptureRow(), 2);
}

// Characters outside code page 866, marked by the keys: each stands as a mark in
// the text and shows as ?, and the list beside the text keeps their order through
// insertion before them, Backspace and Delete.
TEST_F(LineEditorTest, CharactersOutsideTheCodePageKeepTheirPlaces) {
  const auto outside = [](char32_t code) {
    kbd::ScriptKeys({0, kbd::kOutsideCodePage, static_cast<int>(code)});
  };
  kbd::ScriptText("a");
  outside(0x20AC);  // €
  kbd::ScriptText("b");
  outside(0x456);  // і
  outside(0x491);  // ґ
  kbd::ScriptExtended(kbd::kHome);
  outside(0x2019);  // ’ before everything
  kbd::ScriptExtended(kbd::kEnd);
  kbd::ScriptText("\b");  // ґ erased
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptExtended(kbd::kRight);
  kbd::ScriptExtended(kbd::kRight);
  kbd::ScriptExtended(kbd::kDel);  // € erased
  kbd::ScriptText("\r");
  const LineEntry entry = EditLine(255, LineKeys::kEditing);
  EXPECT_EQ(entry.text, std::string("\x01") + "ab" + "\x01");
  EXPECT_EQ(entry.outside, (std::vector<char32_t>{0x2019, 0x456}));
  EXPECT_EQ(CaptureScreen()[0], "?ab?");
}

TEST_F(LineEditorTest, LengthLimitHoldsWhileInserting) {
  kbd::ScriptText("12345");
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptText("ab\r");
  EXPECT_EQ(EditLine(6, LineKeys::kEditing).text, "a12345");
}

TEST_F(LineEditorTest, PlainKeysWriteWhatReadLineWrites) {
  // The keys of a pipe: Left erases the last character, Esc erases the line and
  // never goes back, and the screen gets exactly the bytes ReadLine writes.
  kbd::ScriptText("abc");
  kbd::ScriptExtended(kbd::kLeft);
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptKeys({kbd::kEsc, kbd::kEsc});
  kbd::ScriptText("xy\b1\r");
  const LineEntry entry = EditLine(255, LineKeys::kPlain);
  EXPECT_EQ(entry.status, LineStatus::kEntered);
  EXPECT_EQ(entry.text, "x1");
  EXPECT_EQ(CaptureTranscript(), "abc\b \b\b \b\b \bxy\b \b1\n");
}

TEST_F(LineEditorTest, EndOfInputEndsTheLine) {
  CaptureEndInput();
  kbd::ScriptText("ab");
  kbd::ScriptKeys({kbd::kEsc});
  const LineEntry entry = EditLine(255, LineKeys::kEditing);
  EXPECT_EQ(entry.status, LineStatus::kInputEnded);
  EXPECT_EQ(entry.text, "ab");
}

// A line longer than the row after its prompt goes on on the next row; the cursor
// keys and the edits work across the row's end.
TEST_F(LineEditorTest, ALineAcrossTwoRows) {
  Write(std::string(70, '>'));
  kbd::ScriptText("abcdefghijklmnopqrst");  // 10 on the first row, 10 on the second
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptText("X");            // Xabcdefghijklmnopqrst
  kbd::ScriptExtended(kbd::kDel);  // Xbcdefghijklmnopqrst
  kbd::ScriptExtended(kbd::kEnd);
  for (int i = 0; i < 12; ++i) kbd::ScriptExtended(kbd::kLeft);  // before the i
  kbd::ScriptText("\bY");                                        // XbcdefgYijklmnopqrst
  kbd::ScriptExtended(kbd::kHome);
  EXPECT_THROW(EditLine(255, LineKeys::kEditing), kbd::ScriptExhausted);
  EXPECT_EQ(CaptureScreen()[0], std::string(70, '>') + "XbcdefgYij");
  EXPECT_EQ(CaptureScreen()[1], "klmnopqrst");
  EXPECT_EQ(CaptureRow(), 1);  // Home: back on the prompt's row
  EXPECT_EQ(CaptureColumn(), 71);
}

}  // namespace
}  // namespace con
