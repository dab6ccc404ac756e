/*
 * Formats values with fixed printf widths and joins them with CP866 constants that Utf8 converts
 * first, so the pieces can be put together as one UTF-8 string.
 */
#include "natal/texts.h"

#include <cstdio>
#include <cstdlib>

#include "formats/birth_input.h"
#include "messages/natal.h"
#include "platform/cp866.h"

namespace natal {

std::string Utf8(std::string_view cp866) {
  return dos::Cp866ToUtf8(cp866);
}

namespace {

// The number with leading zeros to `width` digits.
std::string Padded(int value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

}  // namespace

std::string DateDisplay(const CivilMoment& m) {
  return Padded(m.day, 2) + "." + Padded(m.month, 2) + "." + Padded(m.year, 4);
}

std::string ClockDisplay(int seconds) {
  return Padded(seconds / 3600, 2) + ":" + Padded(seconds / 60 % 60, 2) + ":" +
         Padded(seconds % 60, 2);
}

std::string DdMmText(double v) {
  char text[32];
  // Two decimals keep the minutes whole: 55.3, meaning 55 degrees 30 minutes, is written 55.30.
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string ZoneText(int seconds) {
  // The sign is written separately because a zero hour part cannot carry it: -1800 gives -0:30.
  const int total = std::abs(seconds);
  return (seconds < 0 ? "-" : "") + std::to_string(total / 3600) + ":" + Padded(total / 60 % 60, 2);
}

std::optional<std::string> LateJulianWarning(const std::string& typed, const CivilMoment& date) {
  if (JulianInCivilUse(date)) return std::nullopt;
  return Utf8(kDateWord) + typed + Utf8(kOldStyleIs) + DateDisplay(date) + Utf8(kJulianOutOfUse) +
         DateDisplay(date) + Utf8(kCheckDate);
}

}  // namespace natal
