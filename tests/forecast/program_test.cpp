// The whole program on the capture console with scripted keys, in a directory of
// its own data files.
#include "forecast/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console/console_capture.h"
#include "platform/console/printer_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "platform/system_date.h"
#include "tests/forecast/chart_fixture.h"
#include "tests/support/run_error.h"

namespace forecast {
namespace {

using forecast_test::ReadFile;
using forecast_test::TempDir;
using forecast_test::WriteDataSet;

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    con::CaptureReset();
    kbd::ScriptClear();
  }
};

// "Анна" in CP866 is 4 bytes: 10 blanks up to the 14-column zone.
const std::string kFirstLine = dos::Cp866("Анна").str() + std::string(10, ' ') + "\r\n";

TEST_F(ProgramTest, SlowProgressionTwoPeriodsThenEsc) {
  TempDir dir;
  WriteDataSet();
  kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});  // mode 1, ordinary, view
  kbd::ScriptText("21.03.1995\r");
  kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});  // next period; Esc at its pause; Esc ends
  EXPECT_EQ(RunForecastProgram(), 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);

  const std::string heading = kFirstLine + dos::Cp866("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)\r\n").str();
  const std::string report = ReadFile("MO2103-5.TXT");
  EXPECT_EQ(report.substr(0, heading.size()), heading);
  EXPECT_NE(report.find(" + 10. 5.1995 O text h440.TXT, \r\n"), std::string::npos);
  // Left at the pause: only the first line, the file closed when the program ended.
  EXPECT_EQ(ReadFile("MO2103-6.TXT"), kFirstLine);
  const std::string transcript = con::CaptureTranscript();
  EXPECT_NE(transcript.find(dos::Cp866("   ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1995\n").str()),
            std::string::npos);
  EXPECT_NE(transcript.find(dos::Cp866("   ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1996\n").str()),
            std::string::npos);
}

// Lines of a CP866 report from its line `from` on that are event lines: a body or
// "ПОЛЕ", the natal point, the angle, the date.
std::vector<std::string> EventLines(const std::string& report) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = report.find("\r\n", start);
    const std::string line = report.substr(start, end - start);
    if (line.size() > 41 && line[31] == '.' && line[34] == '.') lines.push_back(line);
    start = end == std::string::npos ? report.size() : end + 2;
  }
  return lines;
}

TEST_F(ProgramTest, TransitsOfAYearAndOfAMonth) {
  TempDir dir;
  WriteDataSet();
  const struct {
    std::vector<int> menuKeys;  // after the scan code 0
    int kindKey;
    const char* file;
    const char* heading;
    const char* period;
    const char* next;
  } kCases[] = {
      {{kbd::kDown, kbd::kDown},
       kbd::kEnter,
       "TO2103-5.TXT",
       "ТРАНЗИТЫ (Анна)\r\n",
       "   ТРАНЗИТЫ ГОДА (Анна) с  21.3.1995 по  21.3.1996\n",
       " 21.3.1996\n"},
      {{kbd::kDown, kbd::kDown, kbd::kRight},
       'b',
       "FB2103-5.TXT",
       "ТРАНЗИТЫ (Анна)\r\n",
       "   ТРАНЗИТЫ МЕСЯЦА (Анна) с  21.3.1995 по  21.4.1995\n",
       " 21.4.1995\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    con::CaptureReset();
    for (const int scan : c.menuKeys) kbd::ScriptExtended(scan);
    kbd::ScriptKeys({kbd::kEnter, c.kindKey, kbd::kEnter});
    kbd::ScriptText("21.03.1995\r");
    kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});  // the next period's page 1; Esc; Esc
    EXPECT_EQ(RunForecastProgram(), 0);
    EXPECT_EQ(kbd::ScriptRemaining(), 0);

    const std::string report = ReadFile(c.file);
    const std::string heading = kFirstLine + dos::Utf8ToCp866(c.heading);
    EXPECT_EQ(report.substr(0, heading.size()), heading);
    // Events in date order within the period, each with its texts; some made backwards
    // in the year (" R" after the date, the columns otherwise in place).
    const std::vector<std::string> lines = EventLines(report);
    ASSERT_GT(lines.size(), 10u);
    int backwards = 0;
    std::string previous;
    for (const std::string& line : lines) {
      std::string date = line.substr(35, 4) + line.substr(32, 2) + line.substr(29, 2);
      std::replace(date.begin(), date.end(), ' ', '0');
      EXPECT_LE(previous, date) << line;
      EXPECT_GE(date, "19950321") << line;
      previous = date;
      const std::string after = line.substr(39, 3);
      EXPECT_TRUE(after == "   " || after == " R ") << line;
      backwards += after == " R ";
    }
    // The fixture links only the fast bodies to houses: their events have texts.
    if (std::string(c.file) == "TO2103-5.TXT") {
      EXPECT_GT(backwards, 0);
    } else {
      EXPECT_NE(report.find("B text h"), std::string::npos);
    }

    const std::string transcript = con::CaptureTranscript();
    for (const char* shown : {c.period, "НОМЕР   НАТАЛЬНЫЕ ПОЛЯ МЕСТА ЖИТ.    ТРАНЗИТНЫЕ СВЕТИЛА\n",
                              "всемирное время +3 ч круглый год (зона ORG1.DTA).",
                              "транз.     натал.   аспект  дата аспекта", c.next}) {
      EXPECT_NE(transcript.find(dos::Utf8ToCp866(shown)), std::string::npos) << shown;
    }
    // The note on the month's atmosphere belongs to the progressions.
    EXPECT_EQ(transcript.find(dos::Cp866("ПРИВЕДЕННЫЕ НИЖЕ").str()), std::string::npos);
  }
}

TEST_F(ProgramTest, TransitsWithoutTheEphemerisFilesKeepTheOldReport) {
  TempDir dir;
  WriteDataSet();
  forecast_test::WriteFile("TO2103-5.TXT", "an earlier report\r\n");
  std::filesystem::create_directory("no-ephemeris");
  const std::string empty = std::filesystem::absolute("no-ephemeris").string();
  setenv("SE_EPHE_PATH", empty.c_str(), 1);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});
  kbd::ScriptText("21.03.1995\r");
  kbd::ScriptKeys({' ', kbd::kEsc});  // the message's key; Esc in the menu ends
  EXPECT_EQ(RunForecastProgram(), 0);
  unsetenv("SE_EPHE_PATH");
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(ReadFile("TO2103-5.TXT"), "an earlier report\r\n");
  EXPECT_NE(con::CaptureTranscript().find(dos::Utf8ToCp866("Транзиты не вычислены: ")),
            std::string::npos);
}

TEST_F(ProgramTest, Utf8ReportsAreTheCp866OnesConverted) {
  TempDir dir;
  WriteDataSet();
  std::string reports[2];
  for (const bool utf8 : {false, true}) {
    con::CaptureReset();
    kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});  // mode 1, ordinary, view
    kbd::ScriptText("21.03.1995\r");
    kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});
    ForecastOptions options;
    options.reportsInUtf8 = utf8;
    EXPECT_EQ(RunForecastProgram(options), 0);
    reports[utf8 ? 1 : 0] = ReadFile("MO2103-5.TXT");
  }
  ASSERT_NE(reports[0].find(dos::Cp866("МЕДЛЕННАЯ").str()), std::string::npos);
  EXPECT_EQ(reports[1], dos::Cp866ToUtf8(reports[0]));
  EXPECT_NE(reports[1], reports[0]);
}

TEST_F(ProgramTest, FastProgressionBusinessStepsTwelveDays) {
  TempDir dir;
  WriteDataSet();
  kbd::ScriptExtended(kbd::kRight);
  kbd::ScriptKeys({kbd::kEnter, 0xA8, 'p'});  // mode 2, business (и), printing
  kbd::ScriptText("25.02.1996\r");
  kbd::ScriptKeys({'x', 'x', kbd::kEsc});
  // Back in the main menu: Esc in the kind menu returns there, then Esc ends.
  kbd::ScriptKeys({kbd::kEnter, kbd::kEsc, kbd::kEsc});
  EXPECT_EQ(RunForecastProgram(), 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  for (const char* name : {"BB2502-6.TXT", "BB0803-6.TXT", "BB2003-6.TXT"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
  const std::string heading = kFirstLine + dos::Cp866("БЫСТРАЯ ПРОГРЕССИЯ (Анна)\r\n").str();
  EXPECT_EQ(ReadFile("BB0803-6.TXT").substr(0, heading.size()), heading);
}

// Eleven yearly periods in one run: the eleventh is written beside the first.
TEST_F(ProgramTest, TheEleventhYearlyReportKeepsTheFirst) {
  TempDir dir;
  WriteDataSet();
  kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});
  kbd::ScriptText("21.03.1995\r");
  for (int period = 0; period < 11; ++period) kbd::ScriptKeys({' '});
  kbd::ScriptKeys({kbd::kEsc, kbd::kEsc});
  EXPECT_EQ(RunForecastProgram(), 0);
  const std::string first = ReadFile("MO2103-5.TXT");
  const std::string eleventh = ReadFile("MO2103-A.TXT");
  EXPECT_NE(first, eleventh);

  // The same periods, each run alone, under the plain names.
  for (const int year : {1995, 2005}) {
    TempDir alone;
    WriteDataSet();
    con::CaptureReset();
    kbd::ScriptClear();
    kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});
    kbd::ScriptText("21.03." + std::to_string(year) + "\r");
    kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});
    EXPECT_EQ(RunForecastProgram(), 0);
    EXPECT_EQ(ReadFile("MO2103-5.TXT"), year == 1995 ? first : eleventh) << year;
  }
}

// Without a print destination the program says so once and keeps the printouts,
// in UTF-8, in the day's PRN file (Enter) or goes on without them (Esc).
TEST_F(ProgramTest, WithoutAPrinterPrintoutsGoToTheDaysFileOnRequest) {
  TempDir dir;
  WriteDataSet();
  const dos::Date today = dos::Today();
  char name[32];
  std::snprintf(name, sizeof name, "PRN-%02d%02d%04d.TXT", today.day, today.month, today.year);
  const std::string noPrinter = dos::Cp866("Принтер не найден").str();

  // With the printer, for reference: two periods printed.
  const auto run = [](std::initializer_list<int> atTheFirstPrintout) {
    kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, 'p'});  // mode 1, ordinary, printing
    kbd::ScriptText("21.03.1995\r");
    kbd::ScriptKeys({' '});
    kbd::ScriptKeys(atTheFirstPrintout);
    kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});  // period 2; Esc at period 3; Esc ends
    EXPECT_EQ(RunForecastProgram(), 0);
    EXPECT_EQ(kbd::ScriptRemaining(), 0);
  };
  prn::CaptureReset();
  run({});
  const std::string printed = prn::CapturePrinted();
  ASSERT_NE(printed.find(dos::Cp866("МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)").str()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(name));

  struct Case {
    int key;
    bool saved;
  };
  for (const Case c : {Case{kbd::kEnter, true}, Case{kbd::kEsc, false}}) {
    std::filesystem::remove(name);
    con::CaptureReset();
    prn::CaptureReset();
    prn::CaptureNoDestination(true);
    run({c.key});
    const std::string transcript = con::CaptureTranscript();
    EXPECT_NE(transcript.find(noPrinter), std::string::npos);
    EXPECT_EQ(transcript.find(noPrinter), transcript.rfind(noPrinter)) << "said once";
    EXPECT_EQ(prn::CaptureAttempts(), 0);
    if (c.saved) {
      EXPECT_EQ(ReadFile(name), dos::Cp866ToUtf8(printed));
    } else {
      EXPECT_FALSE(std::filesystem::exists(name));
    }
  }
  prn::CaptureReset();
}

// An unknown house system shows "NHS>4" and ends the program at once, with the
// period's report file closed after its first line.
TEST_F(ProgramTest, UnknownHouseSystemEndsTheProgram) {
  TempDir dir;
  WriteDataSet();
  forecast_test::WriteFile("HSYSTEM.DTA", "5\r\n");
  kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});  // mode 1, ordinary, view
  kbd::ScriptText("21.03.1995\r");
  EXPECT_EQ(RunForecastProgram(), 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  const std::string transcript = con::CaptureTranscript();
  EXPECT_EQ(transcript.substr(transcript.size() - 6), "NHS>4\n");
  EXPECT_EQ(ReadFile("MO2103-5.TXT"), kFirstLine);
}

// A period that ends with a run-time error half-way (a text that cannot be read)
// leaves the report of an earlier run as it was, and no temporary file beside it.
TEST_F(ProgramTest, APeriodCutShortLeavesTheOldReport) {
  TempDir dir;
  WriteDataSet();
  forecast_test::WriteFile("MO2103-5.TXT", "the old report\r\n");
  std::filesystem::remove("HH/h440.TXT");
  std::filesystem::create_directory("HH/h440.TXT");  // error 5 when it is read
  EXPECT_RUN_ERROR(
      {
        kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});
        kbd::ScriptText("21.03.1995\r");
        kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});
        RunForecastProgram();
      },
      5, "HH\\h440.TXT");
  EXPECT_EQ(ReadFile("MO2103-5.TXT"), "the old report\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST_F(ProgramTest, NoChartEndsAtOnce) {
  TempDir dir;
  WriteDataSet();
  forecast_test::WriteFile("ORG1.DTA", "");
  EXPECT_EQ(RunForecastProgram(), 0);
  EXPECT_EQ(con::CaptureTranscript(), "\f");
}

}  // namespace
}  // namespace forecast
