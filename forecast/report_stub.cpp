// Stand-in for the report pages until they are built: page 1 shows the period's
// heading and pauses; page 2 writes its heading to the screen and the report file.
#include <string>

#include "forecast/file_table.h"
#include "forecast/report.h"
#include "forecast/report_titles.h"
#include "forecast/tables.h"
#include "platform/console/console.h"
#include "platform/keyboard.h"

namespace forecast {
namespace {

constexpr auto kHoroscope = dos::Cp866("   ПРОГРЕССИВНЫЙ ГОРОСКОП (");
constexpr auto kOn = dos::Cp866(") на ");
constexpr auto kContinue =
    dos::Cp866("ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ. Esc - возврат в текущее меню.");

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
  con::EndLine();
  con::Write(kContinue);
  con::EndLine();
  const int key = kbd::ReadKey();
  if (key == 0) kbd::ReadKey();
  return key != kbd::kEsc;
}

void WriteEventReport(const ReportInput& input, std::vector<AspectEvent>& events) {
  events.clear();
  const std::string title = std::string(ModeTitle(input.request.mode)) + " (";
  con::ClearScreen();
  con::EndLine();
  con::MoveToColumn(15);
  con::Write(title);
  con::Write(input.natal.chartName);
  con::Write(")");
  con::EndLine();
  FileWrite(kReportFileNumber, title);
  FileWrite(kReportFileNumber, input.natal.chartName);
  FileWrite(kReportFileNumber, ")");
  FileEndLine(kReportFileNumber);
}

}  // namespace forecast
