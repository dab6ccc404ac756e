// The questions in the terminal, asked when natal is started without options: the
// kind of chart, the birth data or the return's date, the places, the zone.
#pragma once

#include <string>

namespace natal {

// Asks, then casts and writes as RunNatal does (into `dir` when one is given, no
// directory asked; `intoLibrary`: into a new directory of the chart library); what
// the program says goes to the terminal while the questions last. Esc on an empty
// answer goes back one question. Returns the exit status (kRefused when Esc leaves
// at the first question).
int RunInteractive(const std::string& dir, bool intoLibrary);

}  // namespace natal
