#include "forecast/report.h"

#include <string>

#include "forecast/event_search.h"
#include "forecast/event_texts.h"
#include "forecast/report_format.h"
#include "forecast/report_output.h"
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
// The event lines stand three columns further right on paper.
constexpr std::string_view kPrinterMargin = "   ";
constexpr auto kPrinterPrompt =
    dos::Cp866("Включите принтер, вставьте бумагу и нажмите любую клавишу.");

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
  ReportOutput& out = input.out;
  events.clear();

  const std::string heading =
      std::string(ModeTitle(request.mode)) + " (" + input.natal.chartName + ")";
  con::ClearScreen();
  con::EndLine();
  MoveToColumn(out, kToScreenAndPrinter, 15);
  Write(out, kToAll, heading);
  EndLine(out, kToAll);

  events = FindAspectEvents(input.chart, input.natal, request.periodDate, request.mode);
  WriteEventList(input, events);
}

void WriteEventList(const ReportInput& input, const std::vector<AspectEvent>& events) {
  const ForecastRequest& request = input.request;
  ReportOutput& out = input.out;

  if (request.mode != kFastProgressionMode) {
    MoveToColumn(out, kToScreenAndPrinter, 7);
    Write(out, kToScreenAndPrinter, kMonthNote1);
    EndLine(out, kToScreenAndPrinter);
    MoveToColumn(out, kToScreenAndPrinter, 10);
    Write(out, kToScreenAndPrinter, kMonthNote2);
    EndLine(out, kToScreenAndPrinter);
    EndLine(out, kToScreenAndPrinter);
  }
  Write(out, kToPrinter, kPrinterMargin);
  Write(out, kToScreenAndPrinter, kEventColumns);
  EndLine(out, kToScreenAndPrinter);

  for (const AspectEvent& event : events) {
    const std::string_view mark = EventMark(event, input.nph);
    Write(out, kToPrinter, kPrinterMargin);
    Write(out, kToAll, EventLine(event, input.nph));
    EndLine(out, kToAll);
    EndLine(out, kToAll);
    WriteEventTexts(out, event, mark, EventDateText(event.date), request, input.nph);
    EndLine(out, kToFile | kToPrinter);
  }
  if (out.print) PrintWithRetries();
}

}  // namespace forecast
