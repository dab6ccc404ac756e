#include "platform/console/printout.h"

namespace prn {

void PrintoutMoveToColumn(Printout& p, int column) {
  if (column < p.column) PrintoutEndLine(p);
  if (column > p.column) {
    p.text.append(static_cast<std::size_t>(column - p.column), ' ');
    p.column = column;
  }
}

void PrintoutWrite(Printout& p, std::string_view cp866) {
  p.text += cp866;
  p.column += static_cast<int>(cp866.size());
}

void PrintoutEndLine(Printout& p) {
  p.text += "\r\n";
  p.column = 1;
}

}  // namespace prn
