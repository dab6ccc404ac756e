#include "forecast/report.h"

#include <string>

#include "forecast/event_search.h"
#include "forecast/event_texts.h"
#include "forecast/file_table.h"
#include "forecast/report_format.h"
#include "forecast/report_titles.h"
#include "forecast/tables.h"
#include "platform/console/console.h"
#include "platform/console/printer.h"
#include "platform/keyboard.h"

namespace forecast {
namespace {

constexpr auto kHoroscope = dos::Cp866("   ПРОГРЕССИВНЫЙ ГОРОСКОП (");
constexpr auto kOn = dos::Cp866(") на ");
constexpr auto kColumns = dos::Cp866("НОМЕР   ПОЛЯ МЕСТА ЖИТЕЛЬСТВА        ПРОГРЕССИВНЫЕ СВЕТИЛА");
constexpr auto kUnitsLeft = dos::Cp866("ПОЛЯ град мин знак    скорость");
constexpr auto kUnitsRight = dos::Cp866("    град мин сек знак     скорость");
constexpr auto kContinue =
    dos::Cp866("ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ. Esc - возврат в текущее меню.");
constexpr auto kMonthNote1 = dos::Cp866("ПРИВЕДЕННЫЕ НИЖЕ СИТУАЦИИ НЕСМОТРЯ НА УКАЗАННУЮ ДАТУ");
constexpr auto kMonthNote2 = dos::Cp866("ОПРЕДЕЛЯЮТ В ЦЕЛОМ АТМОСФЕРУ ТЕКУЩЕГО МЕСЯЦА");
constexpr auto kEventColumns = dos::Cp866("прогр.     натал.   аспект  дата аспекта    поля");
constexpr auto kPrinterPrompt =
    dos::Cp866("Включите принтер, вставьте бумагу и нажмите любую клавишу.");
constexpr auto kMissingTexts = dos::Cp866("Не найдены файлы текстов (пропущены):");
constexpr auto kPressAKey = dos::Cp866("ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ.");

// Waits for a key; true for Esc.
bool WaitForKeyIsEsc() {
  const int key = kbd::ReadKey();
  if (key == 0) kbd::ReadKey();
  return key == kbd::kEsc;
}

// Sends the printout until it is printed. After an I/O error the user is asked to
// see to the printer; Esc there gives the printout up, so that a missing printer
// cannot hold the report.
void PrintWithRetries() {
  for (;;) {
    const int state = prn::SendPrintout();
    if (state == 0) return;
    if (state == prn::kIoError) {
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
// pause so that they can be read before the next period clears the screen.
void ShowMissingTexts(const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  con::EndLine();
  con::Write(kMissingTexts);
  con::EndLine();
  std::size_t column = 0;
  for (const std::string& name : missing) {
    if (column > 0 &&
        column + 1 + name.size() > static_cast<std::size_t>(con::kScreenColumns) - 1) {
      con::EndLine();
      column = 0;
    }
    if (column > 0) {
      con::Write(" ");
      ++column;
    }
    con::Write(name);
    column += name.size();
  }
  con::EndLine();
  con::Write(kPressAKey);
  con::EndLine();
  WaitForKeyIsEsc();
}

}  // namespace

bool ShowProgressedChart(const ReportInput& input) {
  con::ClearScreen();
  con::Write(ModeTitle(input.request.mode));
  con::EndLine();
  con::Write(kHoroscope);
  con::Write(input.natal.chartName);
  con::Write(kOn);
  con::Write(input.request.displayDate);
  con::EndLine();
  con::Write(kColumns);
  con::EndLine();
  con::Write(kUnitsLeft);
  con::Write("          ");
  con::Write(kUnitsRight);
  con::EndLine();
  for (int row = 1; row <= 14; ++row) {
    if (row <= 12) {
      con::Write(CuspColumns(input.chart, row));
    } else {
      con::MoveToColumn(row == 13 ? 32 : 30);
    }
    con::Write(BodyColumns(input.chart, row));
    con::EndLine();
  }
  con::EndLine();
  con::Write(kContinue);
  con::EndLine();
  return !WaitForKeyIsEsc();
}

void WriteEventReport(const ReportInput& input, std::vector<AspectEvent>& events) {
  const ForecastRequest& request = input.request;
  const bool print = request.print;
  events.clear();

  const std::string heading =
      std::string(ModeTitle(request.mode)) + " (" + input.natal.chartName + ")";
  con::ClearScreen();
  con::EndLine();
  con::MoveToColumn(15);
  con::Write(heading);
  con::EndLine();
  FileWrite(kReportFileNumber, heading);
  FileEndLine(kReportFileNumber);
  if (print) {
    prn::MoveToColumn(15);
    prn::Write(heading);
    prn::EndLine();
  }

  events = FindAspectEvents(input.chart, input.natal, request.periodDate, request.mode);
  WriteEventList(input, events);
}

void WriteEventList(const ReportInput& input, std::vector<AspectEvent>& events) {
  const ForecastRequest& request = input.request;
  const bool print = request.print;
  SortEventsByDate(events);

  if (request.mode != kFastProgressionMode) {
    con::MoveToColumn(7);
    con::Write(kMonthNote1);
    con::EndLine();
    con::MoveToColumn(10);
    con::Write(kMonthNote2);
    con::EndLine();
    con::EndLine();
    if (print) {
      prn::MoveToColumn(7);
      prn::Write(kMonthNote1);
      prn::EndLine();
      prn::MoveToColumn(10);
      prn::Write(kMonthNote2);
      prn::EndLine();
      prn::EndLine();
    }
  }
  con::Write(kEventColumns);
  con::EndLine();
  if (print) {
    prn::Write("   ");
    prn::Write(kEventColumns);
    prn::EndLine();
  }

  std::vector<std::string> missingTexts;
  for (const AspectEvent& event : events) {
    const std::string_view mark = EventMark(event, input.nph);
    const std::string line = EventLine(event, input.nph);
    con::Write(line);
    con::EndLine();
    con::EndLine();
    FileWrite(kReportFileNumber, line);
    FileEndLine(kReportFileNumber);
    FileEndLine(kReportFileNumber);
    if (print) {
      prn::Write("   " + line);
      prn::EndLine();
      prn::EndLine();
    }
    WriteEventTexts(event, mark, EventDateText(event.date), request, input.nph, missingTexts);
    FileEndLine(kReportFileNumber);
    if (print) prn::EndLine();
  }
  if (print) PrintWithRetries();
  ShowMissingTexts(missingTexts);
}

}  // namespace forecast
