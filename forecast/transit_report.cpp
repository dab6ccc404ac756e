/*
 * Takes a transit period from the search to the printed list. The search gives either passes or an
 * error text, and the caller shows the error or writes the report. The report draws page 1, waits
 * for a key, and goes on to the heading and the event list only when that key is not Esc. One
 * TransitSearch feeds both pages: its start positions fill the rows of page 1, its passes become
 * the events.
 */
#include "forecast/transit_report.h"

#include <string>

#include "forecast/report_format.h"
#include "messages/forecast.h"
#include "platform/console/console.h"
#include "platform/cp866.h"

namespace forecast {
namespace {

// "+3", "-5", "0": the zone as the clock note shows it.
std::string ZoneText(int zone) {
  // to_string writes the minus itself, so only a zone above zero needs its sign added.
  return (zone > 0 ? "+" : "") + std::to_string(zone);
}

// Page 1 of a transit period and its pause: false when the user pressed Esc.
bool ShowTransitChart(const ReportInput& input, const TransitSearch& search) {
  const ForecastRequest& request = input.request;
  con::ClearScreen();
  con::Write(ModeTitle(request.mode));
  con::EndLine();
  con::Write(request.mode == kMonthTransitsMode ? std::string_view(kMonthTransitsOf)
                                                : std::string_view(kYearTransitsOf));
  con::Write(input.natal.chartName);
  con::Write(kFrom);
  con::Write(request.displayDate);
  con::Write(kTill);
  con::Write(DisplayDate(TransitPeriodEnd(request.mode, request.periodDate)));
  con::EndLine();
  WriteChartColumnHeads(kTransitColumns, kTransitUnitsLeft);
  for (int row = 1; row <= 12; ++row) {
    con::Write(NatalCuspColumns(row, input.natal.localCusp[static_cast<std::size_t>(row)]));
    const auto i = static_cast<std::size_t>(row - 1);
    // The twelve rows are set by the cusps. When there are fewer bodies, the remaining rows show
    // the cusp alone.
    if (i < search.start.size()) {
      const TransitPosition& body = search.start[i];
      con::Write(BodyPositionColumns(body.slot, body.longitude,
                                     static_cast<float>(body.dailyMotion), false));
    }
    con::EndLine();
  }
  con::EndLine();
  con::Write(kClockNote1);
  con::Write(ZoneText(input.natal.timeZone));
  con::Write(kClockNote2);
  con::EndLine();
  con::Write(kContinue);
  con::EndLine();
  return !WaitForKeyIsEsc();
}

}  // namespace

TransitSearch SearchTransitPeriod(const ForecastRequest& request, const NatalChart& natal) {
  const double zone = natal.timeZone;
  const TransitPeriod period = TransitPeriodOf(request.mode, request.periodDate, zone);
  return FindTransitPasses(TransitBodies(request.mode), TransitNatalPoints(natal), period.startUt,
                           period.endUt, zone);
}

void ShowTransitFailure(const TransitSearch& search) {
  con::Write(kTransitsFailed);
  con::Write(dos::Utf8ToCp866(search.error));
  con::EndLine();
  con::Write(kPressAKey);
  con::EndLine();
  WaitForKeyIsEsc();
}

bool WriteTransitReport(const ReportInput& input, const TransitSearch& search,
                        std::vector<AspectEvent>& events) {
  // Emptied before the pause, so that after Esc the caller holds no events left from an earlier
  // report.
  events.clear();
  if (!ShowTransitChart(input, search)) return false;
  WriteReportHeading(input);
  events = TransitEvents(search.passes, input.natal.timeZone);
  WriteEventList(input, events);
  return true;
}

}  // namespace forecast
