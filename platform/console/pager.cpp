#include "platform/console/pager.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/keyboard.h"

namespace con {
namespace {

// Shows the prompt on the empty row at the cursor, waits for a key and blanks the
// row again.
void Prompt(Pager& pager, const ScreenSize& size) {
  const std::size_t width = static_cast<std::size_t>(std::max(size.columns - 1, 1));
  const std::string_view prompt = std::string_view(pager.prompt).substr(0, width);
  Write(prompt);
  int key = kbd::ReadKey();
  const int scan = key == 0 ? kbd::ReadKey() : 0;
  Write("\r" + std::string(prompt.size(), ' ') + "\r");
  if (key == kbd::kEsc) {
    pager.toEnd = true;
  } else if (key == kbd::kEnter || scan == kbd::kDown) {
    pager.rows = size.rows - 2;
  } else {
    pager.rows = 0;
  }
}

// Before anything is put on a new row: a prompt when the rows above fill the page.
void BeforeNewRow(Pager& pager) {
  if (!pager.active || pager.toEnd || pager.column != 0) return;
  const ScreenSize size = TerminalSize();
  if (pager.rows >= std::max(size.rows - 1, 1)) Prompt(pager, size);
}

}  // namespace

void PagerStart(Pager& pager, std::string_view prompt, int rowsAbove) {
  pager = Pager{};
  pager.active = true;
  pager.rows = rowsAbove;
  pager.prompt = prompt;
}

void PagerStop(Pager& pager) {
  pager.active = false;
}

void PagerWrite(Pager& pager, std::string_view cp866) {
  while (!cp866.empty()) {
    const int columns = std::max(TerminalSize().columns, 1);
    if (pager.column >= columns) {  // the terminal goes on on the next row
      ++pager.rows;
      pager.column = 0;
    }
    BeforeNewRow(pager);
    const std::size_t room = static_cast<std::size_t>(columns - pager.column);
    const std::string_view part = cp866.substr(0, room);
    Write(part);
    pager.column += static_cast<int>(part.size());
    cp866.remove_prefix(part.size());
  }
}

void PagerEndLine(Pager& pager) {
  BeforeNewRow(pager);
  EndLine();
  ++pager.rows;
  pager.column = 0;
}

void PagerHoldPage(Pager& pager) {
  if (!pager.active || pager.toEnd || (pager.rows == 0 && pager.column == 0)) return;
  if (pager.column != 0) {
    EndLine();
    ++pager.rows;
    pager.column = 0;
  }
  Prompt(pager, TerminalSize());
  pager.rows = 0;
}

void PagerMoveToColumn(Pager& pager, int column) {
  BeforeNewRow(pager);
  MoveToColumn(column);
  pager.column = std::max(column - 1, 0);
}

}  // namespace con
