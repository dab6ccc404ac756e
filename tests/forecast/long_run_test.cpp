// A run of the report loop long enough to use up every name of its reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "forecast/program.h"
#include "platform/console/console_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/forecast/chart_fixture.h"

namespace forecast {
namespace {

using forecast_test::ReadFile;
using forecast_test::TempDir;
using forecast_test::WriteDataSet;

// Yearly periods from 21 March 1995: ten plain names, then -A..-Z, then AA..ZZ.
// The period after MO2103ZZ.TXT is not shown: the program says why and goes back
// to the main menu, and the run's first report is still the 1995 one.
TEST(LongRun, WhenTheReportNamesAreUsedUpThePeriodIsNotShown) {
  TempDir dir;
  WriteDataSet();
  con::CaptureReset();
  kbd::ScriptClear();
  constexpr int kNames = 10 + 26 + 26 * 26;
  kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});  // mode 1, ordinary, view
  kbd::ScriptText("21.03.1995\r");
  for (int i = 0; i < kNames; ++i) kbd::ScriptKeys({' '});  // each period's page 1
  kbd::ScriptKeys({' ', kbd::kEsc});  // the message's key; Esc in the main menu
  EXPECT_EQ(RunForecastProgram(), 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);

  const std::string transcript = con::CaptureTranscript();
  EXPECT_NE(transcript.find(dos::Cp866("Имена файлов отчёта кончились").str()), std::string::npos);
  const std::string lastShown = dos::Cp866("ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.").str() +
                                std::to_string(1995 + kNames - 1) + "\n";
  const std::string notShown = dos::Cp866("ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.").str() +
                               std::to_string(1995 + kNames) + "\n";
  EXPECT_NE(transcript.find(lastShown), std::string::npos);
  EXPECT_EQ(transcript.find(notShown), std::string::npos);
  EXPECT_NE(ReadFile("MO2103-5.TXT").find("10. 5.1995"), std::string::npos);
  int reports = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    reports += name.rfind("MO2103", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(reports, kNames);
}

}  // namespace
}  // namespace forecast
