#include "platform/console/printout.h"

namespace prn {

void PrintoutMoveToColumn(Printout& p, int column) {
  if (column < p.column) PrintoutEndLine(p);
  if (column > p.column) {
    p.text.append(static_cast<std::size_t>(column - p.column), ' ');
    p.column = column;
  }
}

// Only printable text and line ends reach the paper: a text file's Esc sequences,
// form feeds or a printer-language header must not drive the printer. A tab is
// printed as a blank; every other control code is left out.
void PrintoutWrite(Printout& p, std::string_view cp866) {
  for (const char c : cp866) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      p.text += c;
      p.column = 1;
    } else if (c == '\t') {
      p.text += ' ';
      ++p.column;
    } else if (code >= 0x20 && code != 0x7F) {
      p.text += c;
      ++p.column;
    }
  }
}

void PrintoutEndLine(Printout& p) {
  p.text += "\r\n";
  p.column = 1;
}

}  // namespace prn
