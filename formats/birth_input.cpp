/*
 * Turns typed text into checked values. The number parsers first test the shape of the text, then
 * convert it, then test the range, so std::stoi meets only short runs of digits. A result holds
 * either a value and an empty error, or no value and a finished message. The message texts are
 * kept in CP866, so they pass through Utf8 before they are joined to what the user typed.
 */
#include "formats/birth_input.h"

#include <vector>

#include "formats/atlas.h"
#include "messages/natal.h"
#include "platform/cp866.h"

namespace natal {

namespace {

// A text of the messages (CP866) in the UTF-8 of the error.
std::string Utf8(std::string_view cp866) {
  return dos::Cp866ToUtf8(cp866);
}

// T cannot be deduced from the message, so each caller names the type of the value it fails to
// give.
template <typename T>
Parsed<T> Error(std::string message) {
  return {std::nullopt, std::move(message)};
}

// The CP866 form of a UTF-8 text, or nothing when a character has no code.
std::optional<std::string> ToCp866(const std::string& utf8, std::string& bad) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t c = dos::DecodeUtf8(utf8, i);
    const int code = c == 0xFFFD ? -1 : dos::UnicodeToCp866(c);
    // A code below 32 is refused together with -1, so no control byte gets into the result.
    if (code < 32) {
      // The decoder has moved i past the character, so the bytes from start to i are exactly the
      // one to quote.
      bad = utf8.substr(start, i - start);
      return std::nullopt;
    }
    out += static_cast<char>(code);
  }
  return out;
}

// Empty text is not a number here. This stops a missing field, as in "12..1990", before std::stoi
// would throw on it.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!dos::IsDigit(c)) return false;
  return true;
}

// Empty parts are kept, so the count of parts is one more than the count of separators: "1..1990"
// gives "1", "" and "1990". Callers rely on this to judge the shape.
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (separators.find(c) != std::string::npos)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Only spaces are cut; a tab stays and fails the later checks for digits.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A signed value written as whole units with optionally two digits of a smaller
// unit after `separator` (DD.MM, H:MM): the sign, the digits before and after.
struct SignedParts {
  // To be tested before the parts are converted: only when it is true do they hold one or two
  // digit strings of bounded length.
  bool valid = false;
  bool negative = false;
  std::vector<std::string> parts;
};

SignedParts SplitSigned(const std::string& text, const char* separator, std::size_t maxWhole) {
  std::string t = Trim(text);
  // The minus of the terminal may be U+2212.
  if (t.rfind("\xE2\x88\x92", 0) == 0) t = "-" + t.substr(3);
  SignedParts out;
  // The sign is kept apart from the digits because a whole part of 0 would lose it: "-0.30" must
  // stay negative.
  out.negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t = t.substr(1);
  out.parts = Split(t, separator);
  const auto& parts = out.parts;
  // maxWhole bounds the digits, so the conversion cannot overflow. The smaller unit needs exactly
  // two digits: "5.3" is refused, not read as 3 or 30. A second sign, as in "--5", fails as a
  // non-digit.
  out.valid = (parts.size() == 1 || parts.size() == 2) && AllDigits(parts[0]) &&
              parts[0].size() <= maxWhole &&
              (parts.size() == 1 || (parts[1].size() == 2 && AllDigits(parts[1])));
  return out;
}

}  // namespace

Parsed<std::string> ParseName(const std::string& utf8) {
  const std::string name = Trim(utf8);
  if (name.empty()) return Error<std::string>(Utf8(typed::kNameEmpty));
  std::string bad;
  const auto cp = ToCp866(name, bad);
  if (!cp) return Error<std::string>(Utf8(typed::kNameBadCharacter) + Quoted(bad));
  // The length is that of the CP866 text, one byte a character, so 24 Cyrillic letters pass
  // although they take 48 bytes in UTF-8.
  if (cp->size() > 24) {
    return Error<std::string>(Utf8(typed::kNameTooLong) + std::to_string(cp->size()) + ")");
  }
  if (cp->find_first_of(",\"") != std::string::npos) {
    return Error<std::string>(Utf8(typed::kNameComma));
  }
  // ReadChartFile compares the first line of orgd.dta with "solar" and "lunar", and a later line
  // with "END", so these exact spellings cannot serve as names.
  if (*cp == "solar" || *cp == "lunar" || *cp == "END") {
    return Error<std::string>(Utf8(typed::kNameWord) + Quoted(name) + Utf8(typed::kReserved));
  }
  return {*cp, {}};
}

Parsed<std::string> ParsePlaceName(const std::string& utf8) {
  const std::string name = Trim(utf8);
  if (name.empty()) return Error<std::string>(Utf8(typed::kPlaceEmpty));
  std::string bad;
  // Folding has to come before the conversion, which refuses a character without a code. The
  // length below is that of the folded name.
  const auto cp = ToCp866(FoldNeighbourLetters(name), bad);
  if (!cp) {
    return Error<std::string>(Utf8(typed::kPlaceBadCharacter) + Quoted(bad));
  }
  if (cp->size() > 25) return Error<std::string>(Utf8(typed::kPlaceTooLong));
  if (cp->find_first_of(",\"") != std::string::npos) {
    return Error<std::string>(Utf8(typed::kPlaceComma));
  }
  return {dos::UpperCp866(*cp), {}};
}

Parsed<CivilMoment> ParseDate(const std::string& text, bool julian) {
  const auto parts = Split(Trim(text), ".");
  // The year needs all four digits, so "1.5.90" is refused and not taken for the year 90.
  if (parts.size() != 3 || !AllDigits(parts[0]) || !AllDigits(parts[1]) || parts[2].size() != 4 ||
      !AllDigits(parts[2]) || parts[0].size() > 2 || parts[1].size() > 2) {
    return Error<CivilMoment>(Utf8(kDateWord) + Quoted(text) + Utf8(typed::kNeedDate));
  }
  const int d = std::stoi(parts[0]), m = std::stoi(parts[1]), y = std::stoi(parts[2]);
  if (!ValidDate(y, m, d, julian)) return Error<CivilMoment>(Utf8(typed::kNoSuchDate) + text);
  // The day is checked in the calendar it was typed in, the year range only after conversion. With
  // julian, 29.02.1900 is a real day and becomes 13.03.1900, while 20.12.1799 becomes 31.12.1799
  // and is refused.
  CivilMoment date = julian ? GregorianOfJulianCalendar(y, m, d) : CivilMoment{y, m, d, 0};
  if (date.year < 1800 || date.year > 2399) {
    return Error<CivilMoment>(Utf8(kDateWord) + text + Utf8(typed::kOutside) + "1800–2399" +
                              Utf8(typed::kEphemerisFiles));
  }
  return {date, {}};
}

Parsed<int> ParseClock(const std::string& text) {
  const auto parts = Split(Trim(text), ".:");
  // Hours may have one digit, minutes and seconds need two: "9.05" passes, "9.5" does not. The
  // separators may be mixed.
  const bool shape = (parts.size() == 2 || parts.size() == 3) && parts[0].size() <= 2 &&
                     AllDigits(parts[0]) && parts[1].size() == 2 && AllDigits(parts[1]) &&
                     (parts.size() == 2 || (parts[2].size() == 2 && AllDigits(parts[2])));
  if (!shape) return Error<int>(Utf8(typed::kTimeWord) + Quoted(text) + Utf8(typed::kNeedTime));
  const int h = std::stoi(parts[0]), m = std::stoi(parts[1]);
  const int s = parts.size() == 3 ? std::stoi(parts[2]) : 0;
  if (h > 23 || m > 59 || s > 59) return Error<int>(Utf8(typed::kNoSuchTime) + text);
  // The largest result is 86399, for 23.59.59; 24.00 has been refused above.
  return {h * 3600 + m * 60 + s, {}};
}

Parsed<double> ParseDdMm(const std::string& text, double limit, const char* what) {
  const SignedParts signedParts = SplitSigned(text, ".", 3);
  const bool negative = signedParts.negative;
  const auto& parts = signedParts.parts;
  const bool shape = signedParts.valid;
  const std::string name(what);
  if (!shape) return Error<double>(name + " " + Quoted(text) + Utf8(typed::kNeedDdMm));
  const int d = std::stoi(parts[0]);
  const int m = parts.size() == 2 ? std::stoi(parts[1]) : 0;
  // The limit is compared in true degrees, minutes over 60: with a limit of 90, "90.00" passes and
  // "90.01" does not.
  if (m > 59 || d + m / 60.0 > limit) return Error<double>(name + Utf8(typed::kOutOfRange) + text);
  // The result keeps the DD.MM form and is not decimal degrees: "55.45" gives 55.45, although the
  // angle is 55.75 degrees. A caller that calculates with it must convert it first.
  const double value = d + m / 100.0;
  return {negative ? -value : value, {}};
}

Parsed<int> ParseZone(const std::string& text) {
  const SignedParts signedParts = SplitSigned(text, ":", 2);
  const bool negative = signedParts.negative;
  const auto& parts = signedParts.parts;
  const bool shape = signedParts.valid;
  if (!shape) return Error<int>(Utf8(typed::kZoneWord) + Quoted(text) + Utf8(typed::kNeedZone));
  const int h = std::stoi(parts[0]);
  const int m = parts.size() == 2 ? std::stoi(parts[1]) : 0;
  // The sign applies to hours and minutes together: "-5:30" gives -19800 seconds. Both ends of the
  // range, -43200 and 50400, are accepted.
  const int seconds = (h * 60 + m) * 60 * (negative ? -1 : 1);
  if (m > 59 || seconds < -12 * 3600 || seconds > 14 * 3600) {
    return Error<int>(Utf8(typed::kZoneOutside) + "−12…+14" + Utf8(typed::kHoursColon) + text);
  }
  return {seconds, {}};
}

Parsed<int> ParseHouseSystem(const std::string& text) {
  const std::string t = Trim(text);
  if (t.size() != 1 || t[0] < '1' || t[0] > '4') {
    return Error<int>(Utf8(typed::kHousesWord) + Quoted(text) + Utf8(typed::kHousesList));
  }
  return {t[0] - '0', {}};
}

Parsed<CivilMoment> ParseMonth(const std::string& text) {
  const auto parts = Split(Trim(text), ".");
  if (parts.size() != 2 || !AllDigits(parts[0]) || parts[0].size() > 2 || parts[1].size() != 4 ||
      !AllDigits(parts[1])) {
    return Error<CivilMoment>(Utf8(typed::kMonthWord) + Quoted(text) + Utf8(typed::kNeedMonth));
  }
  const int m = std::stoi(parts[0]), y = std::stoi(parts[1]);
  if (m < 1 || m > 12 || y < 1800 || y > 2399) {
    return Error<CivilMoment>(Utf8(typed::kNoSuchMonth) + text);
  }
  // A month has no day of its own, so the result stands at its first day, hour 0.
  return {CivilMoment{y, m, 1, 0}, {}};
}

std::string Quoted(const std::string& utf8) {
  return "«" + utf8 + "»";
}

bool JulianInCivilUse(const CivilMoment& date) {
  // Year, month and day packed into one number compare in date order: 13.02.1918 gives 19180213
  // and is still Julian, the next day is not.
  return date.year * 10000 + date.month * 100 + date.day < 19180214;
}

}  // namespace natal
