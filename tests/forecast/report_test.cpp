// The report pages on the capture console and printer, with file 1 and the text
// directories in a temporary directory.
#include "forecast/report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "forecast/report_format.h"
#include "forecast/report_output.h"
#include "forecast/tables.h"
#include "platform/console/console_capture.h"
#include "platform/console/printer.h"
#include "platform/console/printer_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/forecast/temp_dir.h"

namespace forecast {
namespace {

using forecast_test::ReadFile;
using forecast_test::TempDir;
using forecast_test::WriteFile;

std::string Cp(std::string_view utf8) {
  return dos::Utf8ToCp866(utf8);
}

class ReportTest : public testing::Test {
 protected:
  void SetUp() override {
    con::CaptureReset();
    prn::CaptureReset();
    kbd::ScriptClear();
    natal.chartName = Cp("Анна");
    nph[9][5] = 1;  // Sun: 5
    nph[8][4] = 1;  // Moon: 4
    request.mode = 1;
    request.displayDate = " 21.3.1995";
    request.periodDate = Date(21, 3, 1995);
    std::filesystem::create_directory("HH");
    std::filesystem::create_directory("HHB");
    WriteFile("HH/h540.TXT", Cp("Первый текст\r\nвторой, с запятой\r\n"));
    WriteFile("HHB/H540.TXT", Cp("Деловой текст\r\n"));
    WriteFile("HH/h551.TXT", "");
    OpenReportFile(out, "REPORT.TXT", false);
  }
  void TearDown() override { CloseReportFile(out); }

  std::string Report() {
    CloseReportFile(out);
    return ReadFile("REPORT.TXT");
  }

  TempDir dir;
  ForecastRequest request;
  NatalChart natal;
  NphTable nph{};
  ProgressedChart chart;
  ReportOutput out;
  TextFiles texts;
  ReportInput input{request, natal, nph, chart, out, texts};
};

TEST_F(ReportTest, ProgressedChartPageAndItsPause) {
  kbd::ScriptKeys({'x'});
  EXPECT_TRUE(ShowProgressedChart(input));
  const std::vector<std::string> rows = con::CaptureScreen();
  EXPECT_EQ(rows[0], Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ"));
  EXPECT_EQ(rows[1], Cp("   ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1995"));
  EXPECT_EQ(rows[2], Cp("НОМЕР   ПОЛЯ МЕСТА ЖИТЕЛЬСТВА        ПРОГРЕССИВНЫЕ СВЕТИЛА"));
  EXPECT_EQ(rows[3], Cp("ПОЛЯ град мин знак    скорость              град мин сек знак     "
                        "скорость"));
  EXPECT_EQ(rows[4].substr(31, 10), Cp("    ПЛУТОН"));
  EXPECT_EQ(rows[16],
            Cp("                                   СЕЛЕНА     0    0  0  ОВЕН       0.0` S"));
  EXPECT_EQ(rows[17],
            Cp("                                 ПРОЗЕРПИНА   0    0  0  ОВЕН       0.0`"));
  EXPECT_EQ(rows[18], "");
  EXPECT_EQ(rows[19], Cp("ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ. Esc - возврат в текущее меню."));

  request.mode = 4;
  kbd::ScriptExtended(kbd::kDown);  // an extended key goes on too
  EXPECT_TRUE(ShowProgressedChart(input));
  EXPECT_EQ(con::CaptureScreen()[0], Cp("R-ДИРЕКЦИИ"));
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_FALSE(ShowProgressedChart(input));
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
}

TEST_F(ReportTest, EventsWithTheirTextsOnAllChannels) {
  out.print = true;
  // In date order, as the search gives them.
  const std::vector<AspectEvent> events = {
      {9, kFirstCuspPoint + 4, 150, Date(1, 4, 1995)},  // Sun 5, cusp 5: h551, empty
      {9, 8, 120, Date(2, 5, 1995)},                    // h540: two texts
  };
  WriteEventList(input, events);

  const std::string eventLine1 = Cp("СОЛНЦЕ     ПОЛЕ  5     150    1. 4.1995     5 -  5");
  const std::string eventLine2 = Cp("СОЛНЦЕ     ЛУНА        120    2. 5.1995     5 +  4");
  const std::string texts2 = Cp(" +  2. 5.1995 Первый текст, второй, с запятой, ");
  EXPECT_EQ(Report(), eventLine1 + "\r\n\r\n" + Cp(" -  1. 4.1995 ") + "\r\n\r\n" + eventLine2 +
                          "\r\n\r\n" + texts2 + "\r\n\r\n");

  const std::string screen = con::CaptureTranscript();
  EXPECT_EQ(screen, Cp("ПРИВЕДЕННЫЕ НИЖЕ СИТУАЦИИ НЕСМОТРЯ НА УКАЗАННУЮ ДАТУ\n"
                       "ОПРЕДЕЛЯЮТ В ЦЕЛОМ АТМОСФЕРУ ТЕКУЩЕГО МЕСЯЦА\n\n"
                       "прогр.     натал.   аспект  дата аспекта    поля\n") +
                        eventLine1 + "\n\n" + Cp(" -  1. 4.1995 ") + "\n" + eventLine2 + "\n\n" +
                        texts2 + "\n");
  EXPECT_EQ(con::CaptureScreen()[0], std::string(6, ' ') + Cp("ПРИВЕДЕННЫЕ НИЖЕ СИТУАЦИИ НЕСМОТРЯ "
                                                              "НА УКАЗАННУЮ ДАТУ"));

  EXPECT_EQ(prn::CapturePrinted(),
            Cp("      ПРИВЕДЕННЫЕ НИЖЕ СИТУАЦИИ НЕСМОТРЯ НА УКАЗАННУЮ ДАТУ\r\n"
               "         ОПРЕДЕЛЯЮТ В ЦЕЛОМ АТМОСФЕРУ ТЕКУЩЕГО МЕСЯЦА\r\n\r\n"
               "   прогр.     натал.   аспект  дата аспекта    поля\r\n") +
                "   " + eventLine1 + "\r\n\r\n" + Cp("   -  1. 4.1995 ") + "\r\n\r\n" + "   " +
                eventLine2 + "\r\n\r\n" + "  " + texts2 + "\r\n\r\n");
}

// A point linked to no house names no text: the prefix stands alone, with no line end
// of its own, so on the screen the next event line follows it directly.
TEST_F(ReportTest, AnEventWithoutTextsEndsWithItsPrefix) {
  std::vector<AspectEvent> events = {
      {0, 9, 120, Date(1, 4, 1995)},  // Pluto has no houses
      {9, 8, 120, Date(2, 5, 1995)},
  };
  WriteEventList(input, events);
  const std::string plutoLine = Cp("ПЛУТОН     СОЛНЦЕ      120    1. 4.1995    +  5");
  const std::string sunLine = Cp("СОЛНЦЕ     ЛУНА        120    2. 5.1995     5 +  4");
  const std::string screen = con::CaptureTranscript();
  EXPECT_NE(screen.find(plutoLine + "\n\n" + Cp(" +  1. 4.1995 ") + sunLine + "\n\n"),
            std::string::npos);
  const std::string report = Report();
  EXPECT_EQ(report.find(plutoLine + "\r\n\r\n" + Cp(" +  1. 4.1995 ") + "\r\n" + sunLine), 0u);
}

// Blanks, tabs and line ends after the last field of a text file are no field.
TEST_F(ReportTest, TextFilesEndingInBlanksOrEmptyLines) {
  const struct {
    const char* content;
    const char* line;  // after the prefix
  } kCases[] = {
      {"A\r\n ", "A, "},
      {"A\r\n\r\n", "A, "},
      {"A\r\n \r\n\t\r\n  ", "A, "},
      {"A, ", "A, "},
      {"A\r\n\r\nB\r\n", "A, , B, "},  // an empty line between two texts is a field
      {" ", ""},
      {"\r\n", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
    WriteFile("HH/h540.TXT", c.content);
    texts = TextFiles{};  // as in a new run: the file is read again
    OpenReportFile(out, "REPORT.TXT", false);
    std::vector<AspectEvent> events = {{9, 8, 120, Date(2, 5, 1995)}};
    WriteEventList(input, events);
    const std::string eventLine = Cp("СОЛНЦЕ     ЛУНА        120    2. 5.1995     5 +  4");
    EXPECT_EQ(Report(), eventLine + "\r\n\r\n" + Cp(" +  2. 5.1995 ") + c.line + "\r\n\r\n");
  }
}

// A text file is read at its first use only: a period later in the run writes the
// same text although the file has changed (or gone) in between, and so does a file
// that was missing.
TEST_F(ReportTest, TextFilesAreReadOncePerRun) {
  WriteFile("HH/h540.TXT", "A\r\n");
  const std::vector<AspectEvent> events = {{9, 8, 120, Date(2, 5, 1995)}};
  OpenReportFile(out, "REPORT.TXT", false);
  WriteEventList(input, events);
  const std::string first = Report();
  EXPECT_NE(first.find(" A, "), std::string::npos);
  WriteFile("HH/h540.TXT", "B\r\n");
  OpenReportFile(out, "REPORT.TXT", false);
  WriteEventList(input, events);
  EXPECT_EQ(Report(), first);
}

// A missing text file, or a missing text directory, is passed over as if the event
// did not name it; the missing names are shown once, on the screen, after the period.
TEST_F(ReportTest, MissingTextFilesArePassedOverAndNamedOnce) {
  nph[9][6] = 1;  // Sun: 5 and 6
  std::vector<AspectEvent> events = {
      {9, 8, 120, Date(2, 5, 1995)},  // h540 (there), h640 (missing)
      {9, 8, 60, Date(3, 5, 1995)},   // the same two names again
      {8, 8, 90, Date(4, 5, 1995)},   // Moon-Moon: h441, missing too
  };
  kbd::ScriptKeys({' '});
  WriteEventList(input, events);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);  // the notice waited for a key
  const std::string report = Report();
  EXPECT_NE(report.find(Cp(" +  2. 5.1995 Первый текст, второй, с запятой, \r\n\r\n")),
            std::string::npos);
  EXPECT_EQ(report.find("h640"), std::string::npos);
  // The Moon's square names one missing file only: the prefix stands alone.
  const std::string moonLine = Cp("ЛУНА       ЛУНА         90    4. 5.1995     4 -  4");
  EXPECT_NE(report.find(moonLine + "\r\n\r\n" + Cp(" -  4. 5.1995 ") + "\r\n"), std::string::npos);
  const std::string screen = con::CaptureTranscript();
  EXPECT_EQ(screen.find("h640"), screen.rfind("h640"));  // once
  EXPECT_NE(screen.find(Cp("Не найдены файлы текстов (пропущены):\nHH\\h640.TXT HH\\h441.TXT\n")),
            std::string::npos);

  // No HHB directory at all: every text of the business forecast is missing.
  con::CaptureReset();
  request.kind = "B";
  std::filesystem::remove_all("HHB");
  OpenReportFile(out, "REPORT.TXT", false);
  kbd::ScriptKeys({' '});
  std::vector<AspectEvent> one = {{9, 8, 120, Date(2, 5, 1995)}};
  WriteEventList(input, one);
  EXPECT_NE(con::CaptureTranscript().find("HHB\\h540.TXT HHB\\h640.TXT\n"), std::string::npos);
  // With every file found nothing is shown and no key is waited for.
  con::CaptureReset();
  request.kind = "";
  nph[9][6] = 0;
  OpenReportFile(out, "REPORT.TXT", false);
  WriteEventList(input, one);
  EXPECT_EQ(con::CaptureTranscript().find(Cp("Не найдены")), std::string::npos);
}

TEST_F(ReportTest, FastProgressionAndBusinessTexts) {
  request.mode = 2;
  request.kind = "B";
  std::vector<AspectEvent> events = {{9, 8, 120, Date(2, 5, 1995)}};
  WriteEventList(input, events);
  EXPECT_EQ(con::CaptureTranscript().find(Cp("ПРИВЕДЕННЫЕ")), std::string::npos);
  EXPECT_NE(Report().find(Cp(" +  2. 5.1995 Деловой текст, \r\n")), std::string::npos);
  EXPECT_EQ(prn::CaptureAttempts(), 0);  // not printing
}

TEST_F(ReportTest, PageTwoHeading) {
  std::vector<AspectEvent> events;
  out.print = true;
  WriteEventReport(input, events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(con::CaptureScreen()[1], std::string(14, ' ') + Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)"));
  EXPECT_EQ(Report(), Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)\r\n"));
  // Paper first gets a line naming the period (the report file and the screen not).
  const std::string printedHeading =
      Cp("Анна - МЕДЛЕННАЯ ПРОГРЕССИЯ, обычный прогноз, 21.3.1995\r\n") + std::string(14, ' ') +
      Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)\r\n") + std::string(6, ' ');
  EXPECT_EQ(prn::CapturePrinted().substr(0, printedHeading.size()), printedHeading);
}

TEST_F(ReportTest, PrinterErrorsStartThePrintoutAgain) {
  out.print = true;
  std::vector<AspectEvent> events;
  // An I/O error: the prompt and a key, then the whole printout again from its heading.
  prn::CaptureFail(prn::kIoError, 1);
  kbd::ScriptKeys({' '});
  WriteEventReport(input, events);
  EXPECT_EQ(prn::CaptureAttempts(), 2);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_NE(con::CaptureTranscript().find(
                Cp("\fВключите принтер, вставьте бумагу и нажмите любую клавишу.\n")),
            std::string::npos);
  // Printed once: the period's header line, then the heading at column 15.
  const std::string printed = prn::CapturePrinted();
  const std::string header = Cp("Анна - МЕДЛЕННАЯ ПРОГРЕССИЯ, обычный прогноз, 21.3.1995\r\n");
  EXPECT_EQ(printed.find(header + std::string(14, ' ') + Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)")), 0u);
  EXPECT_EQ(printed.find(Cp("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)"), header.size() + 15), std::string::npos);

  // A time-out or no paper: again at once, without asking.
  prn::CaptureReset();
  con::CaptureReset();
  prn::CaptureFail(prn::kTimeOut, 2);
  WriteEventReport(input, events);
  EXPECT_EQ(prn::CaptureAttempts(), 3);
  EXPECT_EQ(con::CaptureTranscript().find(Cp("Включите")), std::string::npos);

  // Esc at the prompt gives the printout up.
  prn::CaptureReset();
  prn::CaptureFail(prn::kIoError, 5);
  kbd::ScriptKeys({kbd::kEsc});
  WriteEventReport(input, events);
  EXPECT_EQ(prn::CaptureAttempts(), 1);
  EXPECT_EQ(prn::CapturePrinted(), "");
  prn::CaptureFail(0, 0);
  prn::Write("next");
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(prn::CapturePrinted(), "next");  // nothing of the dropped printout
}

// With the pager (a terminal of 80 x 25) the event list stops at every full screen;
// the report file is the same as without it.
TEST_F(ReportTest, PagerStopsTheListButNotTheReport) {
  std::vector<AspectEvent> events(20, AspectEvent{9, 8, 120, Date(2, 5, 1995)});
  WriteEventList(input, events);
  const std::string plain = Report();
  EXPECT_EQ(con::CaptureTranscript().find(Cp("-- дальше")), std::string::npos);

  con::CaptureReset();
  con::CaptureSetTerminal(true, true, {25, 80});
  OpenReportFile(out, "REPORT.TXT", false);
  out.paging = true;
  con::PagerStart(out.pager, "-- more --");
  // 4 rows of headings and 20 events of 3 rows (line, empty line, text): 64 rows,
  // a prompt after 24 and after 48.
  kbd::ScriptKeys({' ', ' '});
  WriteEventList(input, events);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_FALSE(out.pager.active);
  EXPECT_EQ(Report(), plain);
}

// A printer prompt with the pager: the last page is seen first (the pager's prompt
// comes before the screen is cleared for the printer).
TEST_F(ReportTest, PrinterPromptWaitsForTheLastPage) {
  con::CaptureSetTerminal(true, true, {25, 80});
  out.paging = true;
  out.print = true;
  prn::CaptureFail(prn::kIoError, 1);
  kbd::ScriptKeys({' ', ' '});  // the pager's prompt, then the printer prompt
  std::vector<AspectEvent> events = {{9, 8, 120, Date(2, 5, 1995)}};
  con::PagerStart(out.pager, "-- more --");
  WriteEventList(input, events);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  const std::string transcript = con::CaptureTranscript();
  const std::size_t prompt = transcript.find("-- more --");
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_LT(prompt, transcript.find(Cp("\fВключите принтер")));
}

TEST_F(ReportTest, PeriodEndNamesTheReportByItsFullPath) {
  const std::string path = (std::filesystem::current_path() / "REPORT.TXT").string();
  for (const int key : {int{' '}, 27}) {
    con::CaptureReset();
    kbd::ScriptKeys({key});
    EXPECT_EQ(ShowPeriodEnd(out), key != 27);
    EXPECT_NE(con::CaptureTranscript().find(Cp("Отчёт записан в файл ") + Cp(path) + "\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace forecast
