// The program's texts in the UTF-8 of its messages: its CP866 constants, the
// late old-style warning, and dates, clock times, coordinates and zones as shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/casting.h"

namespace natal {

// A CP866 text (a constant of messages/natal.h, a name from a file) in UTF-8.
std::string Utf8(std::string_view cp866);

// DD.MM.YYYY.
std::string DateDisplay(const CivilMoment& moment);
// HH:MM:SS.
std::string ClockDisplay(int secondsOfDay);
// A DD.MM value with its two decimals.
std::string DdMmText(double ddmm);
// A zone as the options take it: "3:00", "-5:30".
std::string ZoneText(int seconds);

// The warning for an old-style date on or after the day the Julian calendar left
// civil use (JulianInCivilUse), else nothing.
std::optional<std::string> LateJulianWarning(const std::string& typed, const CivilMoment& date);

}  // namespace natal
