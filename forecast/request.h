// What the user orders in the menus: the forecast mode and kind, printing, and the
// date of the current report period.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "astro/calendar.h"
#include "astro/progressions.h"
#include "messages/forecast.h"

namespace forecast {

struct ForecastMode {
  std::string_view menuText;  // CP866
  char code;
};

// The report pages' titles by mode (entry 0 unused).
inline constexpr std::array<std::string_view, 7> kModeTitles = {"",
                                                                names::kSlowTitle,
                                                                names::kFastTitle,
                                                                names::kDirectTitle,
                                                                names::kRealTitle,
                                                                names::kTransitsTitle,
                                                                names::kTransitsTitle};

// The title of mode 1..6; any other mode has the fourth one.
inline std::string_view ModeTitle(int mode) {
  return kModeTitles[static_cast<std::size_t>(mode >= 1 && mode <= 6 ? mode : 4)];
}

// Mode 1..6 (entry 0 unused), numbered as the main menu numbers them; the rates of
// modes 1..4 are kProgressionRates, modes 5 and 6 are the transits of a year and of
// a month (astro/transits.h), with the request codes T and F.
inline constexpr std::array<ForecastMode, 7> ForecastModes = {{
    {"", ' '},
    {names::kSlowProgression, 'M'},
    {names::kFastProgression, 'B'},
    {names::kDirectDirections, 'D'},
    {names::kRealDirections, 'R'},
    {names::kYearTransits, 'T'},
    {names::kMonthTransits, 'F'},
}};

struct ForecastRequest {
  int mode = 1;
  char modeCode = 'M';
  std::string kind;  // "" ordinary, "B" business
  char kindCode = 'O';
  bool print = false;
  CalendarDate periodDate;
  float dayValue = 0;  // the day in single precision, as the fast progression steps it
  std::string displayDate;
  std::string reportFileName;
};

// " 5.3.1995": the day with a blank for its sign, the month without a leading zero.
std::string DisplayDate(const CalendarDate& date);
// Request code, DDMM, "-", the last digit of the year, ".TXT": RO0503-5.TXT.
std::string ReportFileName(const ForecastRequest& request, const CalendarDate& date);
// The report file name of a period within a run of the report loop: its name as
// above, unless an earlier period of the same run was written under that name (the
// year digit comes round again after ten years). Then the last character goes on
// with the letters A to Z (MO2103-A.TXT), and after them the two characters before
// the point with AA to ZZ (MO2103AA.TXT): eight characters still. `used` holds the
// names of the run so far; the name returned is added to it.
std::string ReportFileNameInRun(const ForecastRequest& request, const CalendarDate& date,
                                std::vector<std::string>& used);
// The date of the next report period: a year later, or 12 days later in the fast
// progression (with the carry into the following months by the Gregorian calendar),
// or where a transit period ends (TransitPeriodEnd).
CalendarDate NextPeriodDate(int mode, const CalendarDate& date);

}  // namespace forecast
