// The chart of a report period as the program shows it: the house system read from
// HSYSTEM.DTA, the calculation, and the messages that go before the chart page.
#pragma once

#include <string>
#include <vector>

#include "astro/progressions.h"

namespace forecast {

struct PeriodChart {
  ProgressedChart chart;
  std::vector<std::string> messages;  // screen lines, one each, before the chart page
  bool endProgram = false;            // HSYSTEM.DTA names no known system: nothing computed
};

// The chart of a report period: reads HSYSTEM.DTA; a code above 4 gives "NHS>4" and
// ends the program, a failed rising search gives "ОШИБКА MC FROM ASC" and goes on.
PeriodChart ComputePeriodChart(const NatalChart& natal, const CalendarDate& periodDate, int mode,
                               EphemerisSource source = EphemerisSource::kTheory);

// The screen lines for a period's failed rising searches: one message each.
std::vector<std::string> RisingFailureMessages(int risingFailures);

}  // namespace forecast
