#include "platform/console/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/printout.h"
#include "platform/console/terminal_text.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"

namespace con {
namespace {

TEST(TerminalKeys, DecodesWhatTerminalsSend) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
  } kCases[] = {
      {"letters and Enter", "aZ\r\n", {'a', 'Z', 13, 13}},
      {"Backspace and DEL", "\x08\x7f", {8, 8}},
      {"arrows (CSI and SS3)",
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA",
       {0, 72, 0, 80, 0, 77, 0, 75, 0, 72}},
      {"arrows with a modifier", "\x1b[1;5C", {0, 77}},
      {"Home End Ins Del PgUp PgDn",
       "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1bOH\x1b[7~",
       {0, 71, 0, 79, 0, 71, 0, 79, 0, 82, 0, 83, 0, 73, 0, 81, 0, 71, 0, 71}},
      {"function keys",
       "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[23~\x1b[24~\x1b[[A",
       {0, 59, 0, 62, 0, 63, 0, 68, 0, 133, 0, 134, 0, 59}},
      {"every other numbered and lettered key; 16 and 22 name none",
       "\x1b[8~\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[16~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[22~"
       "\x1bOQ\x1bOR\x1b[Z",
       {0, 79, 0, 59, 0, 60, 0, 61, 0, 62, 0, 64, 0, 65, 0, 66, 0, 67, 0, 60, 0, 61, 0, 15}},
      {"Cyrillic letters to CP866",
       "\xd0\x98\xd0\xb8\xd0\x97\xd0\xb7\xd1\x91",
       {0x88, 0xA8, 0x87, 0xA7, 0xF1}},
      {"Esc Esc", "\x1b\x1b", {27, 27}},
      {"Alt with a letter", "\x1bx", {27, 'x'}},
      {"unknown sequence gives nothing", "\x1b[99~q", {'q'}},
      {"a character without a CP866 code", "\xe2\x82\xac!", {'!'}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const DecodedKeys keys = DecodeTerminalKeys(c.bytes, true);
    EXPECT_EQ(keys.codes, c.codes);
    EXPECT_EQ(keys.consumed, c.bytes.size());
    EXPECT_FALSE(keys.incomplete);
  }
  // Asked for, a character without a CP866 code arrives marked with its code point
  // (€, and the Ukrainian і between CP866 letters).
  EXPECT_EQ(DecodeTerminalKeys("\xe2\x82\xac!", true, true).codes,
            (std::vector<int>{0, kbd::kOutsideCodePage, 0x20AC, '!'}));
  EXPECT_EQ(DecodeTerminalKeys("\xd0\x9a\xd1\x96\xd1\x97", true, true).codes,
            (std::vector<int>{0x8A, 0, kbd::kOutsideCodePage, 0x456, 0xF5}));
}

TEST(TerminalKeys, WaitsForTheRestOfASequence) {
  for (const std::string partial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\xd0"}) {
    const DecodedKeys waiting = DecodeTerminalKeys("a" + partial, false);
    EXPECT_TRUE(waiting.incomplete);
    EXPECT_EQ(waiting.codes, std::vector<int>{'a'});
    EXPECT_EQ(waiting.consumed, 1u);
  }
  // When nothing more comes, a lone Esc is the Esc key.
  EXPECT_EQ(DecodeTerminalKeys("\x1b", true).codes, std::vector<int>{27});
  EXPECT_EQ(DecodeTerminalKeys("\x1b[", true).codes, std::vector<int>{});
}

TEST(TerminalText, Cp866AsUtf8WithoutTerminalCommands) {
  const struct {
    std::string cp866;
    std::string utf8;
  } kCases[] = {
      {dos::Cp866("ЛУНА 15°").str(), "ЛУНА 15°"},
      {"a\tc\r\n", "a\tc\r\n"},  // what the text screen acts on
      // A backspace in a chart name: drawn, not obeyed.
      {dos::Cp866("Ан").str() + "\b" + dos::Cp866("на").str(), "Ан◘на"},
      {"\a\a60 bells\a", "60 bells"},  // the bell is not sent
      // Esc, Enq and the rest: drawn, never sent as commands.
      {"\x1b]0;x\x07\x1b[2J", "←]0;x←[2J"},
      {std::string("\x01\x05\x0c\x1a\x7f\0", 6), "☺♣♀→⌂ "},
  };
  for (const auto& c : kCases) EXPECT_EQ(TerminalText(c.cp866), c.utf8);
}

}  // namespace
}  // namespace con

namespace prn {
namespace {

// A text file's control codes never reach the print queue: only printable text and
// line ends, a tab as a blank; the columns count what is printed.
TEST(Printout, OnlyPrintableTextAndLineEnds) {
  const struct {
    std::string text;
    std::string printed;
  } kCases[] = {
      {dos::Cp866("ЛУНА 15").str(), dos::Cp866("ЛУНА 15").str()},
      {"\x1b(s3B\x1b&l0O" + std::string("bold"), "(s3B&l0Obold"},  // Esc sequences
      {"\x1b%-12345X@PJL JOB\r\n", "%-12345X@PJL JOB\r\n"},        // a job header
      {std::string("a\0b\fc\x7f\a\x1a", 8), "abc"},                // NUL, form feed, ...
      {"a\tb", "a b"},
      {"one\r\ntwo", "one\r\ntwo"},
  };
  for (const auto& c : kCases) {
    Printout p;
    PrintoutWrite(p, c.text);
    EXPECT_EQ(p.text, c.printed);
  }
  Printout p;
  PrintoutWrite(p, "\x1b\x1b\x1b" + std::string("ab"));
  PrintoutMoveToColumn(p, 5);
  EXPECT_EQ(p.text, "ab  ");
}

}  // namespace
}  // namespace prn
