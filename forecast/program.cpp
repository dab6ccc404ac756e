#include "forecast/program.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/swiss_ephemeris.h"
#include "forecast/chart_choice.h"
#include "forecast/menus.h"
#include "forecast/period_chart.h"
#include "forecast/report_output.h"
#include "forecast/tables.h"
#include "forecast/transit_report.h"
#include "formats/chart_journal.h"
#include "messages/command_line.h"
#include "messages/forecast.h"
#include "platform/command_line.h"
#include "platform/console/console.h"
#include "platform/cp866.h"
#include "platform/directory_lock.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"
#include "platform/system_date.h"

namespace forecast {
namespace {

constexpr dos::ProgramInfo kProgram = {"forecast", kSummary};

// Ends the program when the chart files are missing: at a terminal the screen says
// so and waits for a key first; then the run-time error report with its hint.
void EndIfChartMissing() {
  const std::string missing = dos::FirstMissingFile({"ORG1.DTA", "ORGD.DTA"});
  if (missing.empty()) return;
  if (con::KeysFromTerminal() && con::ScreenOnTerminal()) {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    con::EndLine();
    con::Write(kNoChartIn);
    con::Write(dos::Utf8ToCp866(folder));
    con::Write(kNoChartFile);
    con::Write(missing);
    con::EndLine();
    con::Write(kNoChartCast);
    con::EndLine();
    con::EndLine();
    con::Write(kPressAKey);
    con::EndLine();
    WaitForKeyIsEsc();
  }
  dos::MissingChartFileError(missing, dos::kCastChartFirst);
}

}  // namespace

LoopEnd RunReportLoop(ForecastState& state) {
  ForecastRequest& request = state.request;
  std::vector<std::string> reportNames;  // of this run of the loop
  ReportOutput& report = state.report;
  report.print = request.print;
  report.paging = state.options.pager;
  for (;;) {
    const CalendarDate date = request.periodDate;
    request.displayDate = DisplayDate(date);
    request.reportFileName = ReportFileNameInRun(request, date, reportNames);
    if (request.reportFileName.empty()) {
      // No free name is left for this period: it is not shown.
      con::Write(kReportNamesUsedUp);
      con::EndLine();
      con::Write(kPressAKey);
      con::EndLine();
      WaitForKeyIsEsc();  // an extended key leaves no second code for the menu
      return LoopEnd::kBackToMenu;
    }
    state.events.clear();
    // The transits are searched before the report file is opened: a period that the
    // library cannot compute leaves an earlier report of its name as it was.
    TransitSearch transits;
    if (IsTransitMode(request.mode)) {
      transits = SearchTransitPeriod(request, state.natal);
      if (!transits.ok) {
        ShowTransitFailure(transits);
        return LoopEnd::kBackToMenu;
      }
    }
    OpenReportFile(report, request.reportFileName, state.options.reportsInUtf8);
    Write(report, kToFile, state.natal.chartName);
    NextFileZone(report);
    EndLine(report, kToFile);

    if (IsTransitMode(request.mode)) {
      const ReportInput input{request, state.natal, state.nph, state.chart, report, state.texts};
      if (!WriteTransitReport(input, transits, state.events)) return LoopEnd::kBackToMenu;
      CloseReportFile(report);
      if (report.paging && !ShowPeriodEnd(report)) return LoopEnd::kBackToMenu;
      request.periodDate = NextPeriodDate(request.mode, date);
      continue;
    }
    const PeriodChart period =
        ComputePeriodChart(state.natal, date, request.mode, state.options.ephemeris);
    for (const std::string& message : period.messages) {
      con::Write(message);
      con::EndLine();
    }
    if (period.endProgram) return LoopEnd::kEndProgram;
    state.chart = period.chart;
    const ReportInput input{request, state.natal, state.nph, state.chart, report, state.texts};
    if (!ShowProgressedChart(input)) return LoopEnd::kBackToMenu;  // closed next time
    WriteEventReport(input, state.events);
    CloseReportFile(report);
    if (report.paging && !ShowPeriodEnd(report)) return LoopEnd::kBackToMenu;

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

int RunForecastProgram(const ForecastOptions& options) {
  con::SetColors(con::kLightGray, con::kBlack);
  con::ClearScreen();
  ForecastState state;
  state.options = options;
  // Held for the whole run, as HSYSTEM.DTA is read in every period: natal replaces
  // no chart file meanwhile, and an unfinished replacement is finished first.
  dos::DirectoryLock lock;
  journal::OpenChartDirectoryOrEnd(lock, ".");
  LoadNphTable(state.nph);
  EndIfChartMissing();
  if (LoadNatalChart(state.natal)) {
    for (int mode = RunMainMenu(); mode != 0; mode = RunMainMenu()) {
      state.request = ForecastRequest{};
      state.request.mode = mode;
      if (!RunKindMenu(state.request) || !RunOutputMenu(state.request)) continue;
      const std::optional<CalendarDate> date = RunDatePrompt(SystemToday());
      if (!date) continue;  // the keys have run out: the main menu then ends the program
      state.request.periodDate = *date;
      state.request.dayValue = static_cast<float>(state.request.periodDate.day);
      if (RunReportLoop(state) == LoopEnd::kEndProgram) break;
    }
  }
  CloseReportFile(state.report);
  return 0;
}

int ForecastMain(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  ForecastOptions options;
  options.reportsInUtf8 = dos::HasOption(line, "--utf8");
  // The pager is for a user at a terminal: keys or screen elsewhere keep the plain
  // screen, and so does --no-pager.
  options.pager =
      !dos::HasOption(line, "--no-pager") && con::KeysFromTerminal() && con::ScreenOnTerminal();
  const std::string ephemeris = dos::OptionValue(line, "--ephemeris");
  if (ephemeris == "swiss") {
    // No silent fall-back: without the ephemeris files the forecast does not start.
    const astro::SwissResult check = astro::CheckSwissEphemeris(2451545.0);
    if (!check.ok) {
      dos::WriteProgramError(kProgram.name, dos::Utf8ToCp866(check.error));
      return 1;
    }
    options.ephemeris = EphemerisSource::kSwiss;
  } else if (!ephemeris.empty() && ephemeris != "theory") {
    dos::WriteProgramError(kProgram.name, kEphemerisValues);
    return dos::kUsageStatus;
  }
  // Whether the directory holds a chart is seen after an unfinished replacement
  // of its files is finished.
  journal::FinishReplacementsIn(".");
  // Asked for, or started where there is no chart: the charts of the library.
  const bool choose = dos::HasOption(line, "--choose");
  if (choose || !library::HoldsChart(".")) {
    const std::vector<library::LibraryChart> charts = library::ListCharts(library::LibraryDir());
    if (!charts.empty() && ChooseLibraryChart(charts) == ChartChoice::kLeave) return 0;
    if (charts.empty() && choose) {
      dos::WriteProgramError(kProgram.name, std::string(kEmptyLibrary) +
                                                dos::Utf8ToCp866(library::LibraryDir().string()));
      return 1;
    }
  }
  return RunForecastProgram(options);
}

}  // namespace forecast
