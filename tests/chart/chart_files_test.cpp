// Loading the chart files: org1.dta, orgd.dta, hsystem.dta, and their conversions.
#include "formats/chart_files.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/obliquity.h"
#include "chart/chart_state.h"
#include "platform/dos_file.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

using chart::ChartState;
using chart_test::ChartLine;
using chart_test::ChartLines;
using chart_test::Lines;
using chart_test::PersonLines;
using chart_test::WriteFile;

using ChartFilesTest = chart_test::ChartDirTest;

// The order matters: the chart file is read after the person file because its first line can
// replace the name taken from org1.dta. BeginChartView comes last, since it fills the view (house
// system name, typed place, current cusps) from the chart data already read.
ChartState LoadAll() {
  ChartState state;
  chart::ReadHouseSystem(state.chart);
  chart::ReadPersonFile(state.chart);
  chart::ReadChartFile(state.chart);
  chart::BeginChartView(state);
  return state;
}

TEST_F(ChartFilesTest, LoadsTheSampleChart) {
  const ChartState s = LoadAll();
  EXPECT_EQ(s.chart.houseSystem, 1);
  EXPECT_EQ(s.view.houseSystemName, "KOX");
  EXPECT_EQ(s.chart.chartName, "PETROV");  // orgd.dta line 1 replaces the org1.dta name
  EXPECT_EQ(s.chart.birthPlace, chart_test::kBirthPlace.str());
  EXPECT_EQ(s.chart.residencePlace, chart_test::kResidence.str());
  EXPECT_EQ(s.view.typedPlace, s.chart.residencePlace);
  EXPECT_EQ(s.chart.timeZone, 3.0);
  EXPECT_EQ(s.chart.returnKind, 0);
  // Body k stands at 20k + 5 degrees, so body 8 is at 165, the value checked again in
  // longitudeAsRead below.
  for (int k = 0; k < chart::kBodyCount; ++k) EXPECT_EQ(s.chart.bodies[k].longitude, 20 * k + 5);
  EXPECT_LT(s.chart.bodies[3].dailyMotion, 0);    // -0.02: retrograde
  EXPECT_EQ(s.chart.bodies[4].dailyMotion, 0.0);  // 0: not retrograde
  EXPECT_EQ(s.chart.longitudeAsRead[8], 165.0);
  EXPECT_EQ(s.chart.dateLine, "21.03.1995");
  EXPECT_EQ(s.chart.year, 1995);
  EXPECT_EQ(s.chart.chartTime, 12.3045);
  EXPECT_EQ(s.chart.chartTimeAsRead, 12.3045);
  // Element 0 is a filler, as cusps are numbered from 1. Cusps 7 to 12 lie opposite 1 to 6: 100.5
  // + 180 = 280.5, and 190 + 180 = 370 comes back as 10.
  const chart::CuspSet natal{0, 100.5, 130, 160, 190, 220, 250, 280.5, 310, 340, 10, 40, 70};
  EXPECT_EQ(s.chart.fileNatalCusps, natal);
  EXPECT_EQ(s.chart.natalCusps, natal);
  EXPECT_EQ(s.view.currentCusps, natal);
  const chart::CuspSet local{0, 105.25, 135, 165, 195, 225, 255, 285.25, 315, 345, 15, 45, 75};
  EXPECT_TRUE(s.chart.localSetPresent);
  EXPECT_EQ(s.chart.localCusps, local);
  EXPECT_EQ(s.chart.julianDay, 2449797.9);
}

// The match is sensitive to case and to a trailing blank. On a match the word is not taken as a
// name, so the one from org1.dta, IVANOV, stays; any other text becomes the chart name and the
// return kind is 0.
TEST_F(ChartFilesTest, ReturnKindIsTheExactWordOnLineOne) {
  struct Case {
    std::string line;
    int returnKind;
    std::string chartName;
  };
  const Case cases[] = {
      {"solar", 1, "IVANOV"},  {"lunar", 2, "IVANOV"}, {"Solar", 0, "Solar"},
      {"solar ", 0, "solar "}, {"LUNAR", 0, "LUNAR"},
  };
  for (const Case& c : cases) {
    auto lines = ChartLines();
    lines[ChartLine(1)] = c.line;
    WriteFile("orgd.dta", Lines(lines));
    const ChartState s = LoadAll();
    EXPECT_EQ(s.chart.returnKind, c.returnKind) << c.line;
    EXPECT_EQ(s.chart.chartName, c.chartName) << c.line;
  }
}

TEST_F(ChartFilesTest, PersonFileNamesAndPlaces) {
  auto lines = PersonLines();
  // The comma is the 36th character, outside the 25 that are looked at, so the name comes out
  // empty.
  lines[0] = "NO COMMA IN THE FIRST 25 CHARACTERS, REALLY";
  // A residence equal to the birth place counts as none given, which also leaves the typed place
  // empty.
  lines[12] = lines[2];  // residence written like the birth place
  WriteFile("org1.dta", Lines(lines));
  ChartState s;
  chart::ReadPersonFile(s.chart);
  chart::BeginChartView(s);
  EXPECT_EQ(s.chart.chartName, "");
  EXPECT_EQ(s.chart.residencePlace, "");
  EXPECT_EQ(s.view.typedPlace, "");

  lines[2] = "A PLACE NAME LONGER THAN TWENTY-FIVE";
  lines[12] = "X";
  WriteFile("org1.dta", Lines(lines));
  // The same state is read into again, so the new places must overwrite the old ones. The view is
  // not rebuilt, so only chart fields are checked from here on.
  chart::ReadPersonFile(s.chart);
  // The cut falls after exactly 25 characters and the blank at the end is kept.
  EXPECT_EQ(s.chart.birthPlace, "A PLACE NAME LONGER THAN ");
  EXPECT_EQ(s.chart.residencePlace, "X");
}

TEST_F(ChartFilesTest, OppositeCuspsAbove360AreReducedButExactly360Stays) {
  // The reduction applies only above 360: cusp 3 at 200 gives 380 and so 20 for cusp 9, while cusp
  // 4 at 180 gives exactly 360 for cusp 10, which is not turned into 0.
  auto lines = ChartLines();
  lines[ChartLine(20)] = "200";  // cusp 3
  lines[ChartLine(21)] = "180";  // cusp 4
  WriteFile("orgd.dta", Lines(lines));
  const ChartState s = LoadAll();
  EXPECT_EQ(s.chart.natalCusps[9], 20.0);
  EXPECT_EQ(s.chart.natalCusps[10], 360.0);
}

TEST_F(ChartFilesTest, EndOnLine24MeansNoLocalSet) {
  auto lines = ChartLines();
  lines.erase(lines.begin() + ChartLine(24), lines.begin() + ChartLine(30) + 1);
  lines.insert(lines.begin() + ChartLine(24), "END");
  WriteFile("orgd.dta", Lines(lines));
  const ChartState s = LoadAll();
  EXPECT_FALSE(s.chart.localSetPresent);
  EXPECT_EQ(s.chart.localCusps, s.chart.natalCusps);
  EXPECT_EQ(s.chart.julianDay, 2449797.9);
}

// Only the exact text END marks a missing local set. Anything else is taken as cusp 1, and text
// that is not wholly a number gives 0 while the set still counts as present. Leading blanks are
// allowed, a trailing one is not. Cusp 2 shows that the following lines are still read in step.
TEST_F(ChartFilesTest, LocalCuspOneIsConvertedAsAWholeText) {
  struct Case {
    std::string line24;
    double cusp1;
  };
  const Case cases[] = {
      {"105.25", 105.25}, {"   105.25", 105.25}, {"105.25 ", 0}, {"END ", 0},
      {"end", 0},         {"1.0525E2", 105.25},
  };
  for (const Case& c : cases) {
    auto lines = ChartLines();
    lines[ChartLine(24)] = c.line24;
    WriteFile("orgd.dta", Lines(lines));
    const ChartState s = LoadAll();
    EXPECT_TRUE(s.chart.localSetPresent) << c.line24;
    EXPECT_EQ(s.chart.localCusps[1], c.cusp1) << c.line24;
    EXPECT_EQ(s.chart.localCusps[2], 135.0) << c.line24;
  }
}

TEST_F(ChartFilesTest, HouseSystemKeepsTheLowByte) {
  struct Case {
    std::string text;
    int houseSystem;
    std::string name;
  };
  // 259 is 256 + 3, so its low byte selects system 3. Numbers without a name, such as 0 and 5, are
  // kept as they are and get an empty name.
  const Case cases[] = {
      {"2", 2, dos::Cp866("ПЛАЦИДУС").str()},
      {"3", 3, dos::Cp866("PABHOДOMHAЯ OT ASC").str()},
      {"4", 4, dos::Cp866("PABHOДOMHAЯ OT MC").str()},
      {"259", 3, dos::Cp866("PABHOДOMHAЯ OT ASC").str()},
      {"5", 5, ""},
      {"0", 0, ""},
  };
  for (const Case& c : cases) {
    WriteFile("hsystem.dta", c.text + "\r\n");
    ChartState s;
    chart::ReadHouseSystem(s.chart);
    chart::BeginChartView(s);
    EXPECT_EQ(s.chart.houseSystem, c.houseSystem) << c.text;
    EXPECT_EQ(s.view.houseSystemName, c.name) << c.text;
  }
  // The look-alike letters are Latin except Д and Я.
  EXPECT_EQ(chart::HouseSystemName(4), "PABHO\x84OMHA\x9F OT MC");
}

// Positions count from 1 and ignore the points, so a one-digit day shifts the year: characters 7
// to 10 of "1.05.1990" are "990". A field that is short or not a number gives 0, and text after
// character 10 is ignored.
TEST(DateLineTest, YearIsCharactersSevenToTen) {
  struct Case {
    const char* dateLine;
    int year;
  };
  const Case cases[] = {
      {"21.03.1995", 1995}, {"1.05.1990", 990},
      {"01.05.1990", 1990}, {"21.03.19x5", 0},
      {"21.03.", 0},        {"", 0},
      {"21.03. 995", 995},  {"21.03.1995 12:00", 1995},
  };
  for (const Case& c : cases) EXPECT_EQ(chart::YearOfDateLine(c.dateLine), c.year) << c.dateLine;
}

// A failed conversion gives 0, which the caller cannot tell from a typed zero. Leading blanks and
// tabs are skipped, but a single trailing blank spoils the number.
TEST(WholeTextTest, NumbersWithNothingAfterThem) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"12", 12},  {" 12.5", 12.5}, {"-3.25", -3.25}, {"+4", 4},  {"1e2", 100},
      {".5", 0.5}, {"12.", 12},     {"12 ", 0},       {"12x", 0}, {"", 0},
      {"-", 0},    {"1e", 0},       {"1.2.3", 0},     {"\t7", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::TextToReal(c.text), c.value) << c.text;
}

// The chart's obliquity against the true obliquity of Swiss Ephemeris at 0h UT of
// each date: within 0.3″ from 1800 to 2200, every 5 days.
TEST(ObliquityTest, TheTrueObliquityOfTheDate) {
  // Largest difference so far, in arc seconds.
  double worst = 0;
  for (int day = 0; day < 400 * 365; day += 5) {
    const double jd = swe_julday(1800, 1, 1, 0, SE_GREG_CAL) + day;
    int year = 0, month = 0, dayOfMonth = 0;
    double hour = 0;
    swe_revjul(jd, SE_GREG_CAL, &year, &month, &dayOfMonth, &hour);
    double x[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(jd, SE_ECL_NUT, 0, x, error), 0) << error;
    // ChartObliquity returns radians, while x[0] from Swiss Ephemeris is the true obliquity in
    // degrees, hence the factor 180/π.
    const double ours = astro::ChartObliquity(year, month, dayOfMonth) * 57.29577951307874;
    worst = std::max(worst, std::fabs(ours - x[0]) * 3600);
  }
  EXPECT_LT(worst, 0.3);
  // A month or day that forms no date counts as the first.
  EXPECT_EQ(astro::ChartObliquity(1995, 0, 40), astro::ChartObliquity(1995, 1, 1));
  EXPECT_EQ(astro::ChartObliquity(1995, 13, 0), astro::ChartObliquity(1995, 1, 1));
}

// Unlike YearOfDateLine, this splits at the points first and uses the fixed positions only when
// that yields no year. So "1.05.1990" gives 1990 here and 990 there. A day or month that cannot be
// read is 0.
TEST(ChartDate, FromTheDateLine) {
  const struct {
    const char* line;
    int day, month, year;
  } cases[] = {
      {"17.05.1972", 17, 5, 1972},
      {"1.05.1990", 1, 5, 1990},  // the year after the point, not characters 7..10
      {"21.03.19x5", 21, 3, 0},   // no year: that of characters 7..10, which is 0
      {"21.03.1995  ", 21, 3, 1995},
      {"x.y.1995", 0, 0, 1995},
      {"21-03-1995", 0, 0, 1995},  // no points: characters 7..10
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const chart::ChartDate d = chart::DateOfDateLine(c.line);
    // Day, month and year are packed into one number, 17.05.1972 becoming 17051972, so one
    // comparison covers all three.
    EXPECT_EQ(d.day * 1000000 + d.month * 10000 + d.year,
              c.day * 1000000 + c.month * 10000 + c.year)
        << c.line;
  }
}

TEST_F(ChartFilesTest, MissingFilesAndBadNumbersEndTheProgram) {
  std::filesystem::remove("org1.dta");
  EXPECT_RUN_ERROR(LoadAll(), 2, "org1.dta");

  // Puts org1.dta back; LoadAll reads it before orgd.dta and would otherwise stop there again.
  chart_test::WriteChartData();
  auto lines = ChartLines();
  lines[ChartLine(5)] = "65 fast";
  WriteFile("orgd.dta", Lines(lines));
  EXPECT_RUN_ERROR(LoadAll(), 106, "orgd.dta");

  // orgd.dta is still bad at this point, but LoadAll reads hsystem.dta first, so the error names
  // that file.
  WriteFile("hsystem.dta", "KOCH\r\n");
  EXPECT_RUN_ERROR(LoadAll(), 106, "hsystem.dta");
}

}  // namespace
