// CP866 text as the Linux terminal gets it: UTF-8, with the control codes that the
// text screen acts on kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace con {

// Backspace (8), Tab (9), line feed (10) and carriage return (13) go out as they
// are; the bell (7) is left out, so that a text cannot ring the terminal. Every
// other control code, Esc above all, is shown as the character the text screen
// draws for it (1 is a face, 27 an arrow), so that no text from a data file can
// send the terminal a command.
std::string TerminalText(std::string_view cp866);

}  // namespace con
