// The text screen of the terminal the programs were started from.
#pragma once

namespace dos {

// Clears the terminal (ANSI) when standard output is a terminal; does nothing when
// standard output goes to a file or a pipe.
void ClearTextScreen();

}  // namespace dos
