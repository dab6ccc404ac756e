// The natal program's questions in the terminal and its solar and lunar returns,
// end to end in a copy of the data directory.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/chart_state.h"
#include "formats/input_files.h"
#include "natal/program.h"
#include "platform/console/console_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard_script.h"
#include "tests/natal/program_fixture.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;
using natal_test::Answers;
using natal_test::NatalProgram;
using natal_test::RunWithScript;
using natal_test::Snapshot;
using test_support::ReadFile;

namespace {

TEST_F(NatalProgram, QuestionsInTheTerminalCastAChart) {
  // A wrong date is asked again; the atlas finds the Soviet name; the zone of the
  // database (MSD in July 1985) is taken with Enter.
  ASSERT_EQ(RunWithScript(Answers({"1", "ПЕТРОВ ПЁТР", "31.02.1985", "01.07.1985", "12.00",
                                   "Горький", "", "", "", "petrov"})),
            0);
  const std::string org1 = ReadFile(dir_ / "petrov/org1.dta");
  EXPECT_EQ(org1.substr(0, org1.find(',')), dos::Utf8ToCp866("ПЕТРОВ ПЁТР"));
  EXPECT_NE(org1.find(dos::Utf8ToCp866("\r\nГОРЬКИЙ\r\n4\r\n")), std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "petrov/geo.dta").find(dos::Utf8ToCp866("ГОРЬКИЙ\r\n")),
            std::string::npos);
}

// An old-style date on or after 01.02.1918 (14.02.1918 new style), when the
// Julian calendar had left civil use, is warned about and still cast.
TEST_F(NatalProgram, ALateOldStyleDateIsWarnedAbout) {
  struct Case {
    const char* date;
    const char* newStyle;  // the date of the chart
    bool warned;
  };
  const Case cases[] = {
      {"31.01.1918", "13.02.1918", false},
      {"01.02.1918", "14.02.1918", true},
      {"12.04.1961", "25.04.1961", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    natal::NatalOptions o = Example();
    o.date = c.date;
    o.julian = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(natal::RunNatal(o), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(ReadFile("orgd.dta").find(c.newStyle), std::string::npos);
    const std::string warning = std::string("natal: внимание: дата ") + c.date +
                                " по старому стилю - это " + c.newStyle + " по новому";
    EXPECT_EQ(err.find(warning) != std::string::npos, c.warned) << err;
  }
  // The question of the old style warns at once.
  con::CaptureReset();
  ASSERT_EQ(RunWithScript(
                Answers({"1", "ИВАНОВ", "05.02.1918", "Д", "12.00", "Москва", "", "", "3", "old"})),
            0);
  EXPECT_NE(dos::Cp866ToUtf8(con::CaptureTranscript())
                .find("Внимание: дата 05.02.1918 по старому стилю - это 18.02.1918 по новому"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "old/orgd.dta").find("18.02.1918"), std::string::npos);
}

}  // namespace

namespace {

double BodyOfOrgd(const fs::path& file, int body) {
  const std::string text = ReadFile(file);
  std::size_t at = 0;
  for (int line = 0; line < 1 + body; ++line) at = text.find("\r\n", at) + 2;
  return std::stod(text.substr(at));
}

// Returns of the chart in the directory: the Sun (the Moon) of the return stands
// where it stood at birth, to 1″; the return is cast for the residence.
TEST_F(NatalProgram, SolarAndLunarReturnsMeetTheNatalSunAndMoon) {
  ASSERT_EQ(natal::RunNatal(Example()), 0);
  struct Case {
    const char* what;
    void (*set)(natal::NatalOptions&);
    const char* firstLine;
    int body;  // orgd.dta body: 9 the Sun, 8 the Moon
  };
  const Case cases[] = {
      {"solar 1990", [](natal::NatalOptions& o) { o.solarYear = "1990"; }, "solar", 9},
      {"lunar 03.2001", [](natal::NatalOptions& o) { o.lunarMonth = "03.2001"; }, "lunar", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    natal::NatalOptions o;
    o.dir = c.firstLine;
    c.set(o);
    ASSERT_EQ(natal::RunNatal(o), 0);
    const fs::path orgd = dir_ / c.firstLine / "orgd.dta";
    EXPECT_EQ(ReadFile(orgd).substr(0, 7), std::string(c.firstLine) + "\r\n");
    const double natal = BodyOfOrgd("orgd.dta", c.body);
    const double back = BodyOfOrgd(orgd, c.body);
    EXPECT_LT(std::fabs(std::remainder(back - natal, 360.0)) * 3600, 1.0);
    // Cast for the residence, with no local set.
    const std::string org1 = ReadFile(dir_ / c.firstLine / "org1.dta");
    EXPECT_NE(org1.find(dos::Utf8ToCp866("\r\nКАЗАНЬ\r\n")), std::string::npos);
    EXPECT_NE(ReadFile(orgd).find("\r\nEND\r\n"), std::string::npos);
  }
  // Both programs read the return, whose files hold no local set (END at line 24).
  fs::current_path(dir_ / "solar");
  chart::ChartState state;
  chart::LoadChartData(state);
  EXPECT_EQ(state.chart.returnKind, 1);
  EXPECT_FALSE(state.chart.localSetPresent);
  forecast::NatalChart solar;
  ASSERT_TRUE(forecast::LoadNatalChart(solar));
  EXPECT_EQ(solar.chartName, "solar");
  EXPECT_EQ(solar.year, 1990);
  EXPECT_EQ(solar.residenceLatitude, solar.birthLatitude);
  EXPECT_GT(solar.birthJulianDay, 2447800);
  // The return of a return is refused.
  natal::NatalOptions again;
  again.solarYear = "1991";
  again.force = true;
  EXPECT_EQ(natal::RunNatal(again), 1);
  fs::current_path(dir_);
}

}  // namespace

namespace {

// A return cast at another place keeps the chart's residence as the chart states
// it: the name is not looked up again (the atlas knows another НИГДЕ, in Turkey).
TEST_F(NatalProgram, AReturnElsewhereTakesTheResidenceFromTheChart) {
  ASSERT_EQ(natal::RunNatal(Example()), 0);
  std::string org1 = ReadFile("org1.dta");
  const std::string kazan = dos::Utf8ToCp866("КАЗАНЬ");
  const std::string nowhere = dos::Utf8ToCp866("НИГДЕ");
  for (std::size_t at = org1.find(kazan); at != std::string::npos; at = org1.find(kazan))
    org1.replace(at, kazan.size(), nowhere);
  test_support::WriteFile("org1.dta", org1);
  natal::NatalOptions o;
  o.solarYear = "1990";
  o.place = "Москва";
  o.dir = "solar";
  ASSERT_EQ(natal::RunNatal(o), 0);
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t a = 0, b; (b = text.find("\r\n", a)) != std::string::npos; a = b + 2)
      out.push_back(text.substr(a, b - a));
    return out;
  };
  const auto natalLines = lines(org1);
  const auto returnLines = lines(ReadFile(dir_ / "solar/org1.dta"));
  ASSERT_GE(returnLines.size(), 17u);
  EXPECT_EQ(returnLines[12], nowhere);
  EXPECT_EQ(returnLines[10], natalLines[10]);  // the residence's longitude
  EXPECT_EQ(returnLines[11], natalLines[11]);  // and latitude
}

TEST_F(NatalProgram, ReturnsFromTheQuestionsToo) {
  ASSERT_EQ(natal::RunNatal(Example()), 0);
  // A lunar return of March 2001 at the residence (Enter), into "lunar".
  ASSERT_EQ(RunWithScript(Answers({"3", "03.2001", "", "lunar"})), 0);
  EXPECT_EQ(ReadFile(dir_ / "lunar/orgd.dta").substr(0, 7), "lunar\r\n");
  EXPECT_LT(std::fabs(std::remainder(
                BodyOfOrgd(dir_ / "lunar/orgd.dta", 8) - BodyOfOrgd("orgd.dta", 8), 360.0)) *
                3600,
            1.0);
}

}  // namespace
