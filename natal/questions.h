// The questions in the terminal, asked when natal is started without options: the
// kind of chart, the birth data or the return's date, the places, the zone.
#pragma once

namespace natal {

// Asks, then casts and writes as RunNatal does (`intoLibrary`: into a new
// directory of the chart library, no directory asked); what the program says goes
// to the terminal while the questions last. Returns the exit status (kRefused when
// Esc leaves).
int RunInteractive(bool intoLibrary);

}  // namespace natal
