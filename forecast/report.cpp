#include "forecast/report.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "astro/event_search.h"
#include "astro/transits.h"
#include "forecast/event_texts.h"
#include "forecast/report_format.h"
#include "forecast/report_output.h"
#include "forecast/tables.h"
#include "messages/forecast.h"
#include "platform/console/console.h"
#include "platform/console/printer.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"
#include "platform/system_date.h"

namespace forecast {
namespace {

// The event lines stand three columns further right on paper.
constexpr std::string_view kPrinterMargin = "   ";

// Sends the printout until it is printed. After an I/O error the user is asked to
// see to the printer; Esc there gives the printout up, so that a missing printer
// cannot hold the report. The pager's last page is seen before the prompt clears it.
void SendWithRetries(con::Pager& pager) {
  for (;;) {
    const int state = prn::SendPrintout();
    if (state == 0) return;
    if (state == prn::kIoError) {
      con::PagerHoldPage(pager);
      con::ClearScreen();
      con::Write(kPrinterPrompt);
      con::EndLine();
      if (WaitForKeyIsEsc()) {
        prn::DiscardPrintout();
        return;
      }
    }
  }
}

// The text files the period could not find, once each, on the screen only, with a
// pause so that they can be read before the next period clears the screen (with the
// pager, through it, and the period's end pause follows).
void ShowMissingTexts(ReportOutput& out, const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  EndLine(out, kToScreen);
  Write(out, kToScreen, kMissingTexts);
  EndLine(out, kToScreen);
  std::size_t column = 0;
  for (const std::string& name : missing) {
    if (column > 0 &&
        column + 1 + name.size() > static_cast<std::size_t>(con::kScreenColumns) - 1) {
      EndLine(out, kToScreen);
      column = 0;
    }
    if (column > 0) {
      Write(out, kToScreen, " ");
      ++column;
    }
    Write(out, kToScreen, name);
    column += name.size();
  }
  EndLine(out, kToScreen);
  if (out.paging) return;
  con::Write(kPressAKey);
  con::EndLine();
  WaitForKeyIsEsc();
}

// The file that keeps the printouts of the day when there is no printer.
std::string PrintoutFileName() {
  const dos::Date today = dos::Today();
  const auto two = [](int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; };
  return "PRN-" + two(today.day) + two(today.month) + std::to_string(today.year) + ".TXT";
}

// Without a print destination the user is told so once, and chooses to keep the
// printouts in a file instead (Enter) or to go on without them (Esc).
PrinterState AskWithoutPrinter(con::Pager& pager) {
  con::PagerHoldPage(pager);
  con::ClearScreen();
  con::Write(kNoPrinter);
  con::EndLine();
  con::Write(kSaveOffer1);
  con::Write(PrintoutFileName());
  con::Write(kSaveOffer2);
  con::EndLine();
  return WaitForKeyIsEsc() ? PrinterState::kDrop : PrinterState::kSaveToFile;
}

// Adds the printout, in UTF-8, to the day's printout file.
void SavePrintout() {
  const std::string text = prn::TakePrintout();
  if (text.empty()) return;
  const std::string name = PrintoutFileName();
  // All or nothing: the day's file so far and the new printout go to a new file
  // that replaces it whole (on a full disk the old one stays as it was).
  std::string before;
  dos::TextFile f;
  if (dos::OpenReadIfPresent(f, name)) {
    before = f.data;
    dos::Close(f);
  }
  dos::OpenWriteSafely(f, name);
  dos::Write(f, before + dos::Cp866ToUtf8(text));
  dos::Close(f);
}

void PrintWithRetries(ReportOutput& out) {
  if (out.printer == PrinterState::kNotAsked) {
    out.printer = prn::HasDestination() ? PrinterState::kPrinter : AskWithoutPrinter(out.pager);
  }
  switch (out.printer) {
    case PrinterState::kSaveToFile:
      SavePrintout();
      return;
    case PrinterState::kDrop:
      prn::DiscardPrintout();
      return;
    default:
      SendWithRetries(out.pager);
  }
}

// Paper gets a line that says which report it is: chart, progression, kind of
// forecast, period date.
std::string PrintedPeriodHeader(const ReportInput& input) {
  const ForecastRequest& request = input.request;
  const std::string_view date = request.displayDate;
  const std::size_t start = std::min(date.find_first_not_of(' '), date.size());
  return input.natal.chartName + " - " + std::string(ModeTitle(request.mode)) + ", " +
         std::string(request.kind.empty() ? std::string_view(kPrintOrdinary)
                                          : std::string_view(kPrintBusiness)) +
         ", " + std::string(date.substr(start));
}

}  // namespace

bool WaitForKeyIsEsc() {
  const int key = kbd::ReadKey();
  if (key == 0) kbd::ReadKey();
  return key == kbd::kEsc;
}

void WriteChartColumnHeads(std::string_view columns, std::string_view unitsLeft) {
  con::Write(columns);
  con::EndLine();
  con::Write(unitsLeft);
  con::Write("          ");
  con::Write(kUnitsRight);
  con::EndLine();
}

bool ShowProgressedChart(const ReportInput& input) {
  con::ClearScreen();
  con::Write(ModeTitle(input.request.mode));
  con::EndLine();
  con::Write(kHoroscope);
  con::Write(input.natal.chartName);
  con::Write(kOn);
  con::Write(input.request.displayDate);
  con::EndLine();
  WriteChartColumnHeads(kColumns, kUnitsLeft);
  for (int row = 1; row <= 14; ++row) {
    if (row <= 12) {
      con::Write(CuspColumns(input.chart, row));
    } else {
      con::MoveToColumn(row == 13 ? 32 : 30);
    }
    con::Write(BodyColumns(input.chart, row));
    con::EndLine();
  }
  if (input.chart.equalHousesFallback) con::Write(kEqualHousesFallback);
  con::EndLine();
  con::Write(kContinue);
  con::EndLine();
  return !WaitForKeyIsEsc();
}

void WriteReportHeading(const ReportInput& input) {
  ReportOutput& out = input.out;
  const std::string heading =
      std::string(ModeTitle(input.request.mode)) + " (" + input.natal.chartName + ")";
  con::ClearScreen();
  if (out.paging) con::PagerStart(out.pager, kPagerPrompt);
  Write(out, kToPrinter, PrintedPeriodHeader(input));
  EndLine(out, kToPrinter);
  EndLine(out, kToScreen);
  MoveToColumn(out, kToScreenAndPrinter, 15);
  Write(out, kToAll, heading);
  EndLine(out, kToAll);
}

void WriteEventReport(const ReportInput& input, std::vector<AspectEvent>& events) {
  const ForecastRequest& request = input.request;
  events.clear();
  WriteReportHeading(input);
  events = FindAspectEvents(input.chart, input.natal, request.periodDate, request.mode);
  WriteEventList(input, events);
}

void WriteEventList(const ReportInput& input, const std::vector<AspectEvent>& events) {
  const ForecastRequest& request = input.request;
  ReportOutput& out = input.out;

  // Transits are dated to their day: the note on the month is not theirs.
  const bool transits = IsTransitMode(request.mode);
  if (request.mode != kFastProgressionMode && !transits) {
    MoveToColumn(out, kToScreenAndPrinter, 7);
    Write(out, kToScreenAndPrinter, kMonthNote1);
    EndLine(out, kToScreenAndPrinter);
    MoveToColumn(out, kToScreenAndPrinter, 10);
    Write(out, kToScreenAndPrinter, kMonthNote2);
    EndLine(out, kToScreenAndPrinter);
    EndLine(out, kToScreenAndPrinter);
  }
  Write(out, kToPrinter, kPrinterMargin);
  Write(out, kToScreenAndPrinter,
        transits ? std::string_view(kTransitEventColumns) : std::string_view(kEventColumns));
  EndLine(out, kToScreenAndPrinter);

  std::vector<std::string> missingTexts;
  for (const AspectEvent& event : events) {
    const std::string_view mark = EventMark(event, input.nph);
    Write(out, kToPrinter, kPrinterMargin);
    Write(out, kToAll, EventLine(event, input.nph));
    EndLine(out, kToAll);
    EndLine(out, kToAll);
    WriteEventTexts(out, event, mark, EventDateText(event.date), request, input.nph, input.texts,
                    missingTexts);
    EndLine(out, kToFile | kToPrinter);
  }
  if (out.print) PrintWithRetries(out);
  ShowMissingTexts(out, missingTexts);
  con::PagerStop(out.pager);
}

bool ShowPeriodEnd(const ReportOutput& out) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(out.reportPath, error);
  con::EndLine();
  con::Write(kReportIn);
  con::Write(dos::Utf8ToCp866(error ? out.reportPath : path.lexically_normal().string()));
  con::EndLine();
  con::Write(kPeriodEnd);
  return !WaitForKeyIsEsc();
}

}  // namespace forecast
