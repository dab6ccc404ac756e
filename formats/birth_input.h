// The birth data as the user types it (UTF-8 from the terminal or the command
// line), checked and converted; every function says what is wrong in a message
// the program shows as it stands.
#pragma once

#include <optional>
#include <string>

#include "astro/casting.h"
#include "formats/place_key.h"

namespace natal {

template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // UTF-8, when there is no value
};

// The person's name: 1 to 24 characters of code page 866, no comma or double
// quote (the files separate fields by them), not one of the return words.
Parsed<std::string> ParseName(const std::string& utf8);
// A place name for geo.dta and org1.dta: 1 to 25 characters of code page 866,
// no comma; given back in capitals.
Parsed<std::string> ParsePlaceName(const std::string& utf8);

// DD.MM.YYYY (a one-digit day or month is accepted), years 1800 to 2399 (the
// ephemeris files), a real day of the Gregorian or, with `julian`, the Julian
// calendar. Gives the Gregorian date.
Parsed<CivilMoment> ParseDate(const std::string& text, bool julian);
// HH.MM or HH.MM.SS (":" also separates), 0 to 23 hours: seconds of the day.
Parsed<int> ParseClock(const std::string& text);
// DD.MM degrees and minutes, optional sign; |degrees| at most `limit`.
Parsed<double> ParseDdMm(const std::string& text, double limit, const char* what);
// Hours east of Greenwich: "3", "-5", "+5:30"; -12 to +14.
Parsed<int> ParseZone(const std::string& text);
// 1 to 4.
Parsed<int> ParseHouseSystem(const std::string& text);
// "MM.YYYY" of a lunar return.
Parsed<CivilMoment> ParseMonth(const std::string& text);

// Whether the Julian calendar was still in civil use on the (Gregorian) date:
// before 14.02.1918, the day it left (01.02.1918 old style).
bool JulianInCivilUse(const CivilMoment& date);

// «text»: the marks stand around what the user typed in the messages (code page
// 866 has none, so the terminal shows them as it shows any character outside it).
std::string Quoted(const std::string& utf8);

}  // namespace natal
