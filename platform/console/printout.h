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

// The printout's text (CP866, CR LF line ends) laid out for paper: a line wider than
// `width` is broken at its last blank within the width (a word wider than the line
// is cut), the continuation indented as the line; pages of `pageLines` lines, each
// ending with its number centred on its last line, with a form feed between pages.
std::string PaperLayout(std::string_view text, int width = 80, int pageLines = 60);

}  // namespace prn
