// The forecast program from start to end: start-up, the menus and the report loop.
#pragma once

#include <vector>

#include "forecast/forecast_chart.h"
#include "forecast/input_files.h"
#include "forecast/report.h"
#include "forecast/request.h"

namespace forecast {

// Program-wide state, alive for the whole run.
struct ForecastState {
  NphTable nph{};
  NatalChart natal;
  ForecastRequest request;
  ProgressedChart chart;
  std::vector<AspectEvent> events;
};

// Reports one period after another from the request's period date until Esc at a
// report's pause.
void RunReportLoop(ForecastState& state);

// Today's date from the system clock (local time).
CalendarDate SystemToday();

// The whole program; returns the exit status.
int RunForecastProgram();

}  // namespace forecast
