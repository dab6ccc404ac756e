#include "forecast/program.h"

#include <optional>
#include <string>
#include <vector>

#include "forecast/file_table.h"
#include "forecast/menus.h"
#include "forecast/tables.h"
#include "platform/console/console.h"
#include "platform/system_date.h"

namespace forecast {

void RunReportLoop(ForecastState& state) {
  ForecastRequest& request = state.request;
  std::vector<std::string> reportNames;  // of this run of the loop
  for (;;) {
    const CalendarDate date = request.periodDate;
    request.displayDate = DisplayDate(date);
    request.reportFileName = ReportFileNameInRun(request, date, reportNames);
    state.events.clear();
    CloseFile(kReportFileNumber);
    OpenOutputFile(kReportFileNumber, request.reportFileName);
    FileWrite(kReportFileNumber, state.natal.chartName);
    FileNextZone(kReportFileNumber);
    FileEndLine(kReportFileNumber);

    state.chart = ComputeForecastChart(state.natal, date, request.mode);
    FileFlush(kReportFileNumber);
    const ReportInput input{request, state.natal, state.nph, state.chart};
    if (!ShowProgressedChart(input)) return;  // the report file is closed next time
    WriteEventReport(input, state.events);
    CloseFile(kReportFileNumber);

    request.periodDate = NextPeriodDate(request.mode, date);
    request.dayValue = static_cast<float>(request.periodDate.day);
  }
}

CalendarDate SystemToday() {
  const dos::Date now = dos::Today();
  CalendarDate today;
  today.day = now.day;
  today.month = now.month;
  today.year = now.year;
  return today;
}

int RunForecastProgram() {
  con::SetColors(con::kLightGray, con::kBlack);
  con::ClearScreen();
  ForecastState state;
  LoadNphTable(state.nph);
  if (LoadNatalChart(state.natal)) {
    for (int mode = RunMainMenu(); mode != 0; mode = RunMainMenu()) {
      state.request = ForecastRequest{};
      state.request.mode = mode;
      if (!RunKindMenu(state.request) || !RunOutputMenu(state.request)) continue;
      const std::optional<CalendarDate> date = RunDatePrompt(SystemToday());
      if (!date) continue;  // the keys have run out: the main menu then ends the program
      state.request.periodDate = *date;
      state.request.dayValue = static_cast<float>(state.request.periodDate.day);
      RunReportLoop(state);
    }
  }
  CloseAllFiles();
  return 0;
}

}  // namespace forecast
