// The printout being collected, shared by the printer back-ends.
#pragma once

#include <string>
#include <string_view>

namespace prn {

struct Printout {
  std::string text;  // CP866, lines ended by CR LF
  int column = 1;    // of the current line, from 1
};

void PrintoutMoveToColumn(Printout& p, int column);
// Adds text: printable characters (CP866 32..126 and 128..255) and line ends; a tab
// becomes a blank, other control codes are dropped.
void PrintoutWrite(Printout& p, std::string_view cp866);
void PrintoutEndLine(Printout& p);

}  // namespace prn
