// The report of one period: page 1 (the progressed chart) with its pause, then the
// aspect events with their texts to the screen, the report file and the printer.
#pragma once

#include <string_view>
#include <vector>

#include "astro/event_search.h"
#include "astro/calendar.h"
#include "astro/progressions.h"
#include "forecast/report_output.h"
#include "forecast/request.h"
#include "formats/input_files.h"
#include "formats/text_files.h"

namespace forecast {

// What a report page needs of the program's state.
struct ReportInput {
  const ForecastRequest& request;
  const NatalChart& natal;
  const NphTable& nph;
  const ProgressedChart& chart;
  ReportOutput& out;
  TextFiles& texts;  // the text files read so far in the run
};

// Waits for a key; true for Esc.
bool WaitForKeyIsEsc();

// The two heading lines above the rows of page 1: the columns' names and their units.
void WriteChartColumnHeads(std::string_view columns, std::string_view unitsLeft);

// Page 1 and its pause: false when the user pressed Esc (back to the main menu).
bool ShowProgressedChart(const ReportInput& input);

// The heading of page 2: the title and the chart name, on every channel.
void WriteReportHeading(const ReportInput& input);

// Page 2: the heading, then the period's events (found here, in date order) with
// their texts, to the screen, the report file and, when printing, the printer. With
// the pager on (out.paging) the screen pauses at every full page.
void WriteEventReport(const ReportInput& input, std::vector<AspectEvent>& events);

// The part of page 2 after the aspect search: the events, in the order given (the
// search gives them in date order), each with its line and texts; then the
// printout goes to the printer. Text files that were not found are named on the
// screen at the end, and a key is waited for (with the pager on, the period's end
// pause waits instead).
void WriteEventList(const ReportInput& input, const std::vector<AspectEvent>& events);

// The pause at a period's end when the pager is on: the full path of the period's
// report file, then a key; false for Esc (back to the main menu).
bool ShowPeriodEnd(const ReportOutput& out);

}  // namespace forecast
