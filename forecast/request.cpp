/*
 * Derives the texts and dates of a report period from the request: the date as shown, the report
 * file name and the start of the following period. Names are unique within a run only if the
 * caller passes the same list of used names for each period, because nothing is remembered here.
 */
#include "forecast/request.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "astro/transits.h"
#include "formats/date_text.h"

namespace forecast {

std::string DisplayDate(const CalendarDate& date) {
  const std::string day = date.day < 0 ? std::to_string(date.day) : " " + std::to_string(date.day);
  return day + "." + std::to_string(date.month) + "." + std::to_string(date.year);
}

std::string ReportFileName(const ForecastRequest& request, const CalendarDate& date) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d%02d", date.day % 100, date.month % 100);
  // Adding 10 keeps the digit within 0..9 for negative years too: -3 gives 7.
  const int lastDigit = (date.year % 10 + 10) % 10;
  return std::string{request.modeCode, request.kindCode} + digits + "-" +
         static_cast<char>('0' + lastDigit) + ".TXT";
}

std::string ReportFileNameInRun(const ForecastRequest& request, const CalendarDate& date,
                                std::vector<std::string>& used) {
  const std::string name = ReportFileName(request, date);
  // The names taken so far as a set: a long run tries many candidates against many
  // names.
  const std::unordered_set<std::string_view> taken(used.begin(), used.end());
  const auto isFree = [&taken](const std::string& candidate) {
    return taken.find(candidate) == taken.end();
  };
  std::string chosen = name;
  if (!isFree(name)) {
    const std::string stem = name.substr(0, 7);  // "MO2103-"
    const std::string extension = name.substr(8);
    // While chosen still equals name, no free candidate has been found; this condition ends all
    // three loops at the first hit.
    for (char letter = 'A'; letter <= 'Z' && chosen == name; ++letter) {
      const std::string candidate = stem + letter + extension;
      if (isFree(candidate)) chosen = candidate;
    }
    for (char first = 'A'; first <= 'Z' && chosen == name; ++first) {
      for (char second = 'A'; second <= 'Z' && chosen == name; ++second) {
        const std::string candidate = name.substr(0, 6) + first + second + extension;
        if (isFree(candidate)) chosen = candidate;
      }
    }
  }
  // If all 26 + 676 alternatives are taken, chosen is still the plain name and is not added twice.
  // The set views the strings in used, so it must not be consulted after this push, which may move
  // them.
  if (isFree(chosen)) used.push_back(chosen);
  return chosen;
}

CalendarDate NextPeriodDate(int mode, const CalendarDate& date) {
  if (IsTransitMode(mode)) return TransitPeriodEnd(mode, date);
  CalendarDate next = date;
  if (mode != kFastProgressionMode) {
    ++next.year;
    return next;
  }
  int d = date.day + 12;
  // 25 December gives d = 37; less 31 this is 6 January of the next year. The length is read again
  // after each carry because month and year may have changed, and a length of 0 ends the loop.
  for (int length = DaysInMonth(next.month, next.year); length > 0 && d >= length + 1;
       length = DaysInMonth(next.month, next.year)) {
    d -= length;
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
  }
  next.day = d;
  return next;
}

}  // namespace forecast
