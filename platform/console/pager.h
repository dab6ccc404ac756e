// Pages text on the console: when the written rows fill the screen but its last row,
// a prompt is shown there and a key is awaited. The rows are counted as the terminal
// shows them: a line wider than the screen takes several rows (the size is asked at
// every row, so a resized terminal is followed at once).
#pragma once

#include <string>
#include <string_view>

namespace con {

struct Pager {
  bool active = false;  // between PagerStart and PagerStop
  bool toEnd = false;   // Esc at a prompt: no more prompts until PagerStop
  int rows = 0;         // rows written since the last prompt (or the start)
  int column = 0;       // characters on the current row
  std::string prompt;   // CP866
};

// Starts paging at the top of a cleared screen (or at the start of a row, with
// `rowsAbove` rows already on the page).
void PagerStart(Pager& pager, std::string_view prompt, int rowsAbove = 0);
void PagerStop(Pager& pager);

// The console operations, with a prompt wherever the page is full. At a prompt:
// Enter or Down shows one row more, Esc the rest without prompts, any other key the
// next page.
void PagerWrite(Pager& pager, std::string_view cp866);
void PagerEndLine(Pager& pager);
void PagerMoveToColumn(Pager& pager, int column);

// Before the screen is cleared for something else: the prompt, on a row of its own,
// unless the page holds nothing new or the user asked for no more prompts.
void PagerHoldPage(Pager& pager);

}  // namespace con
