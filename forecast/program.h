// The forecast program from start to end: start-up, the menus and the report loop.
#pragma once

#include <vector>

#include "astro/progressions.h"
#include "forecast/period_chart.h"
#include "forecast/report.h"
#include "forecast/report_output.h"
#include "forecast/request.h"
#include "formats/input_files.h"

namespace forecast {

// What the command line chose.
struct ForecastOptions {
  bool reportsInUtf8 = false;  // report files in UTF-8 instead of CP866 (--utf8)
  // The progressed bodies from the program's theory or Swiss Ephemeris (--ephemeris).
  EphemerisSource ephemeris = EphemerisSource::kTheory;
  bool pager = false;  // the event list pauses at every full screen
};

// Program-wide state, alive for the whole run.
struct ForecastState {
  ForecastOptions options;
  NphTable nph{};
  NatalChart natal;
  ForecastRequest request;
  ProgressedChart chart;
  std::vector<AspectEvent> events;
  ReportOutput report;  // the open report file and the printer choice
  TextFiles texts;      // the forecast texts, read once per run
};

enum class LoopEnd { kBackToMenu, kEndProgram };

// Reports one period after another from the request's period date until Esc at a
// report's pause (back to the menu) or an unknown house system (the program ends).
LoopEnd RunReportLoop(ForecastState& state);

// Today's date from the system clock (local time).
CalendarDate SystemToday();

// The menus and reports until the user ends; returns the exit status.
int RunForecastProgram(const ForecastOptions& options = {});

// The program: the command line (dos::StartProgram, which also turns on the data
// places), the ephemeris it names checked, then RunForecastProgram.
int ForecastMain(int argc, char** argv);

}  // namespace forecast
