// Dates written as day "." two-digit month "." four-digit year, as typed at the
// date prompt and as ORGD.DTA holds the chart date.
#pragma once

#include <optional>
#include <string_view>

#include "astro/calendar.h"

namespace forecast {

// A chart file's date text DD.MM.YYYY to a date: the text before the first "." and
// the last 7 characters are read as one number DM.YYYY, which is then split (so a
// one-digit day or month reads as well). A text
// without "." gives the date 0.0.0.
CalendarDate ConvertDateText(std::string_view text);

// The date of a typed answer, or nothing when the conversion cannot use it: no "."
// in it, fewer than 7 characters after the first ".", or a day or month that no
// calendar has.
std::optional<CalendarDate> DateFromAnswer(std::string_view answer);

// Why DateFromAnswer gives nothing for an answer.
enum class DateFault {
  kNone,        // the answer gives a date
  kNotTheForm,  // not day "." two-digit month "." four-digit year
  kNoSuchDate,  // a day or month that no calendar has
};
DateFault DateAnswerFault(std::string_view answer);

}  // namespace forecast
