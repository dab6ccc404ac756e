/*
 * Turns date text into day, month and year by packing it into one number and splitting that again.
 * The conversion checks only that there is a point; DateAnswerFault adds the checks of form and
 * calendar, and DateFromAnswer converts only what passes them.
 */
#include "formats/date_text.h"

#include <cmath>
#include <string>

#include "formats/field_reader.h"

namespace forecast {

CalendarDate ConvertDateText(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return {};
  std::string t(text.substr(0, point));
  // 05.03.1987 becomes "05" + "03.1987", read as 503.1987: dm is 503, year 1987, then v is
  // 1987.0503, w about 5.03, day 5 and month 3.
  t += text.substr(text.size() >= 7 ? text.size() - 7 : 0);
  double v = LeadingNumber(t);
  const float dm = std::trunc(static_cast<float>(v));
  // Rounded, not truncated, since the binary fraction times 10000 may fall just below the whole
  // year.
  const double year = std::nearbyint((v - dm) * 10000);
  v = year + dm / 10000.0;
  const float w = static_cast<float>((v - year) * 100);
  const float day = std::trunc(w);
  const float month = std::nearbyint((w - day) * 100.0f);
  CalendarDate date;
  date.day = ToInt16(day);
  date.month = ToInt16(month);
  date.year = ToInt16(year);
  return date;
}

DateFault DateAnswerFault(std::string_view answer) {
  const std::size_t point = answer.find('.');
  if (point == std::string_view::npos || answer.size() - point - 1 < 7) {
    return DateFault::kNotTheForm;
  }
  const CalendarDate date = ConvertDateText(answer);
  if (date.month < 1 || date.month > 12 || date.year < 1) return DateFault::kNoSuchDate;
  if (date.day < 1 || date.day > DaysInMonth(date.month, date.year)) return DateFault::kNoSuchDate;
  return DateFault::kNone;
}

std::optional<CalendarDate> DateFromAnswer(std::string_view answer) {
  if (DateAnswerFault(answer) != DateFault::kNone) return std::nullopt;
  return ConvertDateText(answer);
}

}  // namespace forecast
