#include "platform/console/pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_capture.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"

namespace con {
namespace {

constexpr char kPrompt[] = "-- more --";

// Writes lines "<n>:" padded with dots to their lengths through a pager started at
// the top of the screen; returns, for each prompt shown, the number of lines
// completed before it.
std::vector<int> LinesBeforePrompts(const std::vector<int>& lengths) {
  Pager pager;
  PagerStart(pager, kPrompt);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    std::string line = std::to_string(i + 1) + ":";
    line.resize(static_cast<std::size_t>(lengths[i]), '.');
    PagerWrite(pager, line);
    PagerEndLine(pager);
  }
  PagerStop(pager);
  std::vector<int> before;
  const std::string transcript = CaptureTranscript();
  int lines = 0;
  for (std::size_t at = 0; at < transcript.size(); ++at) {
    if (transcript[at] == '\n') ++lines;
    if (transcript.compare(at, sizeof kPrompt - 1, kPrompt) == 0) before.push_back(lines);
  }
  return before;
}

TEST(PagerTest, PromptsWhereThePageIsFull) {
  const struct {
    const char* name;
    ScreenSize size;
    std::vector<int> lengths;
    std::vector<int> scanKeys;  // one key per prompt: ' ' page, 13 line, 27 to the end
    std::vector<int> before;
  } kCases[] = {
      {"80x25: 24 rows, then the next 24",
       {25, 80},
       std::vector<int>(60, 10),
       {' ', ' '},
       {24, 48}},
      {"a page that just fits has no prompt", {25, 80}, std::vector<int>(24, 10), {}, {}},
      {"one line more", {25, 80}, std::vector<int>(60, 10), {13, 13, ' ', ' '}, {24, 25, 26, 50}},
      {"Esc: no more prompts", {25, 80}, std::vector<int>(100, 10), {27}, {24}},
      // 200 characters take 3 rows of 80 and 2 rows of 100; 80 characters one row.
      {"wide lines take rows", {25, 80}, std::vector<int>(20, 200), {' ', ' '}, {8, 16}},
      {"wide lines on 100 columns", {25, 100}, std::vector<int>(20, 200), {' '}, {12}},
      {"a line of the screen's width", {25, 80}, std::vector<int>(30, 80), {' '}, {24}},
      {"100x30", {30, 100}, std::vector<int>(40, 10), {' '}, {29}},
  };
  for (const auto& c : kCases) {
    CaptureReset();
    kbd::ScriptClear();
    CaptureSetTerminal(true, true, c.size);
    for (const int key : c.scanKeys) kbd::ScriptKeys({key});
    EXPECT_EQ(LinesBeforePrompts(c.lengths), c.before) << c.name;
    EXPECT_EQ(kbd::ScriptRemaining(), 0) << c.name;
  }
}

TEST(PagerTest, PromptIsBlankedAndTheTextGoesOnInItsRow) {
  CaptureReset();
  kbd::ScriptClear();
  CaptureSetTerminal(true, true, {25, 80});
  kbd::ScriptKeys({' '});
  LinesBeforePrompts(std::vector<int>(26, 5));
  const std::vector<std::string> rows = CaptureScreen();
  // 26 lines and the empty row after them: line 3 has scrolled to the top.
  EXPECT_EQ(rows[0], "3:...");
  EXPECT_EQ(rows[23], "26:..");
  EXPECT_EQ(rows[24], "");
}

TEST(PagerTest, FollowsAResizedTerminal) {
  CaptureReset();
  kbd::ScriptClear();
  CaptureSetTerminal(true, true, {25, 80});
  kbd::ScriptKeys({' ', ' '});
  Pager pager;
  PagerStart(pager, kPrompt);
  int prompts = 0;
  std::vector<int> lineOfPrompt;
  for (int i = 1; i <= 40; ++i) {
    if (i == 25) CaptureSetTerminal(true, true, {10, 80});  // smaller after the first page
    const std::size_t before = CaptureTranscript().size();
    PagerWrite(pager, "x");
    if (CaptureTranscript().find(kPrompt, before) != std::string::npos) {
      ++prompts;
      lineOfPrompt.push_back(i);
    }
    PagerEndLine(pager);
  }
  EXPECT_EQ(lineOfPrompt, (std::vector<int>{25, 34}));
}

}  // namespace
}  // namespace con
