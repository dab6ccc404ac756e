/*
 * Keeps console output in memory so that a test can read back what was written. The output calls
 * change one shared state: the grid of cells, the cursor, the current colours and the transcript.
 * The capture calls read that state or preset what is answered about ended input and the terminal.
 * It lasts until CaptureReset, so a test resets before it writes.
 */
#include <array>

#include "platform/console/console.h"
#include "platform/console/console_capture.h"

namespace con {
namespace {

struct CaptureState {
  std::array<std::array<CapturedCell, kScreenColumns>, kScreenRows> cells{};
  int row = 0;  // from 0
  int column = 0;
  int foreground = kLightGray;
  int background = kBlack;
  std::string transcript;
  bool inputEnded = false;
  bool keysFromTerminal = false;
  bool screenOnTerminal = false;
  ScreenSize size;
};

CaptureState capture;

// On the last row the grid scrolls instead: the top row is lost, the row index stays 24 and the
// new row takes the current colours.
void NextRow() {
  capture.column = 0;
  if (capture.row + 1 < kScreenRows) {
    ++capture.row;
    return;
  }
  for (int r = 1; r < kScreenRows; ++r) capture.cells[r - 1] = capture.cells[r];
  capture.cells[kScreenRows - 1].fill(CapturedCell{' ', capture.foreground, capture.background});
}

}  // namespace

void CaptureReset() {
  capture = CaptureState{};
}

std::vector<std::string> CaptureScreen() {
  std::vector<std::string> rows;
  for (const auto& cells : capture.cells) {
    std::string text;
    for (const CapturedCell& cell : cells) text += cell.character;
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

CapturedCell CaptureCell(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return {};
  return capture.cells[row - 1][column - 1];
}

void CaptureEndInput() {
  capture.inputEnded = true;
}

std::string CaptureTranscript() {
  return capture.transcript;
}
int CaptureRow() {
  return capture.row + 1;
}
int CaptureColumn() {
  return capture.column + 1;
}

void ClearScreen() {
  for (auto& cells : capture.cells) cells.fill({' ', capture.foreground, capture.background});
  capture.row = 0;
  capture.column = 0;
  capture.transcript += '\f';
}

void MoveToColumn(int column) {
  if (column < 1) column = 1;
  if (column > kScreenColumns) column = kScreenColumns;
  capture.column = column - 1;
}

void Write(std::string_view cp866) {
  capture.transcript += cp866;
  for (const char c : cp866) {
    if (c == '\r') {
      capture.column = 0;
      continue;
    }
    // The wrap waits for the next character: after 80 characters the column is 80 on the same row,
    // so EndLine then goes down one row, not two. A wrap adds nothing to the transcript.
    if (capture.column >= kScreenColumns) NextRow();
    capture.cells[capture.row][capture.column] = {c, capture.foreground, capture.background};
    ++capture.column;
  }
}

void EndLine() {
  capture.transcript += '\n';
  NextRow();
}

void CursorBack(std::size_t count) {
  capture.transcript.append(count, '\b');
  const int width = kScreenColumns;
  int target = capture.column - static_cast<int>(count);
  // From row 3, column 2, going back 5 gives -3, hence row 2, column 77; on row 0 it stops at
  // column 0.
  while (target < 0 && capture.row > 0) {
    --capture.row;
    target += width;
  }
  capture.column = target < 0 ? 0 : target;
}

void SetColors(int foreground, int background) {
  capture.foreground = foreground;
  capture.background = background;
}

bool InputEnded() {
  return capture.inputEnded;
}

// The scripted keys give the marked form themselves.
void MarkCharactersOutsideCodePage(bool) {}

void CaptureSetTerminal(bool keys, bool screen, ScreenSize size) {
  capture.keysFromTerminal = keys;
  capture.screenOnTerminal = screen;
  capture.size = size;
}

bool KeysFromTerminal() {
  return capture.keysFromTerminal;
}
bool ScreenOnTerminal() {
  return capture.screenOnTerminal;
}
ScreenSize TerminalSize() {
  return capture.size;
}

}  // namespace con
