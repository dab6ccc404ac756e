// The system's reasons for a failed file step in the programs' own words (CP866),
// and the note that a run-time error report carries on a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The reason of an errno value, in Russian: every error a file step of the
// programs can meet has its own text; any other is "системная ошибка N".
std::string SystemErrorText(int error);

// A line the next run-time error report adds below its own (what could not be
// written and why, say); empty: none. The report takes it.
void SetRunErrorNote(std::string_view cp866);
std::string TakeRunErrorNote();

}  // namespace dos
