// The program's texts in the UTF-8 of its messages: its CP866 constants, a typed
// text in quotation marks, and dates, clock times, coordinates and zones as shown.
#pragma once

#include <string>
#include <string_view>

#include "astro/casting.h"

namespace natal {

// A CP866 text (a constant of messages/natal.h, a name from a file) in UTF-8.
std::string Utf8(std::string_view cp866);
// «text»: the marks stand around what the user typed (code page 866 has none, so
// the terminal shows them as it shows any character outside it).
std::string Quoted(const std::string& utf8);

// DD.MM.YYYY.
std::string DateDisplay(const CivilMoment& moment);
// HH:MM:SS.
std::string ClockDisplay(int secondsOfDay);
// A DD.MM value with its two decimals.
std::string DdMmText(double ddmm);
// A zone as the options take it: "3:00", "-5:30".
std::string ZoneText(int seconds);

}  // namespace natal
