/*
 * Works out one period's chart and gathers the screen lines that go before it, leaving the caller
 * to write them and to act on the end flag.
 */
#include "forecast/period_chart.h"

#include "astro/forecast_houses.h"
#include "formats/input_files.h"
#include "messages/forecast.h"

namespace forecast {

// The direct directions move the houses uniformly and need no house system.
PeriodChart ComputePeriodChart(const NatalChart& natal, const CalendarDate& periodDate, int mode,
                               EphemerisSource source) {
  PeriodChart period;
  const int houseSystem = mode == kDirectDirectionsMode ? 0 : ReadHouseSystem();
  if (houseSystem > kLastHouseSystem) {
    period.messages.push_back(kUnknownHouseSystemMessage.str());
    period.endProgram = true;
    return period;
  }
  const ProgressedResult result =
      ComputeForecastChart(natal, periodDate, mode, houseSystem, source);
  period.chart = result.chart;
  // This assignment replaces the whole list, so the Swiss message must be pushed after it.
  period.messages = RisingFailureMessages(result.risingFailures);
  if (result.swissFailed) {
    period.messages.push_back(kSwissFailedMessage.str());
    period.endProgram = true;
  }
  return period;
}

std::vector<std::string> RisingFailureMessages(int risingFailures) {
  // Clamped because a negative count cast to size_t would ask for a huge vector; 2 gives two equal
  // lines, 0 or -1 none.
  return std::vector<std::string>(static_cast<std::size_t>(risingFailures > 0 ? risingFailures : 0),
                                  kRisingFailureMessage.str());
}

}  // namespace forecast
