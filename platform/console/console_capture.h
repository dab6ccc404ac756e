// Controls of the capture console back-end, for tests: the screen is kept as an
// 80 x 25 grid of characters with their colours (scrolling up when the cursor passes
// the last row), and everything written is also kept as a transcript.
#pragma once

#include <string>
#include <vector>

#include "platform/console/console.h"

namespace con {

struct CapturedCell {
  char character = ' ';
  int foreground = 7;
  int background = 0;
};

// Empties the screen and the transcript; colours 7 on 0, cursor at the top.
void CaptureReset();
// The 25 screen rows (CP866), trailing blanks removed.
std::vector<std::string> CaptureScreen();
// The cell at row and column, both from 1.
CapturedCell CaptureCell(int row, int column);
// From now on InputEnded() is true, as on a terminal whose input has ended (the
// scripted keys stand for the Esc codes it then gives).
void CaptureEndInput();
// All text written since the reset: line ends as "\n", a cleared screen as "\f".
std::string CaptureTranscript();
// What KeysFromTerminal, ScreenOnTerminal and TerminalSize answer (after a reset:
// no terminal, 25 x 80).
void CaptureSetTerminal(bool keys, bool screen, ScreenSize size = {});
// Where the cursor is (from 1).
int CaptureRow();
int CaptureColumn();

}  // namespace con
