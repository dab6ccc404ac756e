/*
 * Checks how the forecast's input files become numbers in memory: degrees written as a decimal
 * with minutes and seconds, the integer table of NPH.DTA, the birth chart and the house system
 * code. The file tests make a TempDir first, write their input into it by bare file name, then
 * call the loader and compare the filled structure with values worked out by hand. The last test
 * covers input that ends the program, so its loaders run in a child process.
 */
#include "forecast/input_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "astro/sexagesimal.h"
#include "tests/forecast/chart_fixture.h"

namespace forecast {
namespace {

using forecast_test::ChartFixture;
using forecast_test::TempDir;
using forecast_test::WriteChart;
using forecast_test::WriteFile;

// EXPECT_EXIT matches its pattern against what the child writes to stderr, while the runtime error
// text goes to stdout. Called inside the death statement, this redirects the child alone and
// leaves the test program's own output as it was.
void StdoutToStderr() {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

// Gives count values that run from first to first + 8 and start over, sixteen to a line like a row
// of the table. Value number i is first + i % 9, so a cell's expected content follows from its
// position.
std::string Numbers(int count, int first = 1) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(first + i % 9) + (i % 16 == 15 ? "\r\n" : ",");
  return text;
}

TEST(FromSexagesimal, DegreesMinutesSeconds) {
  // Single precision throughout: a few units in the last place.
  EXPECT_FLOAT_EQ(astro::SingleFromSexagesimal(12.30f), 12.5f);
  EXPECT_FLOAT_EQ(astro::SingleFromSexagesimal(55.45f), 55.75f);
  // The digits after the point are minutes, then seconds: 37.3015 is 37° 30' 15", and 30/60 +
  // 15/3600 = 0.504167.
  EXPECT_NEAR(astro::SingleFromSexagesimal(37.3015f), 37.504167f, 2e-5f);
  EXPECT_FLOAT_EQ(astro::SingleFromSexagesimal(0.0f), 0.0f);
  // The sign covers the minutes and seconds as well, so the result is -37.504167 and not -37 +
  // 0.504167.
  EXPECT_NEAR(astro::SingleFromSexagesimal(-37.3015f), -37.504167f, 2e-5f);
  // 39.42f is 39.4199982 in binary: the minutes come out as 41 and the rest as
  // 99.98 seconds, so 39.7111 rather than 39.7. That is what the steps give.
  EXPECT_NEAR(astro::SingleFromSexagesimal(39.42f), 39.711113f, 2e-5f);
}

TEST(LoadNphTable, TwoHundredNumbersFillTwelveRowsAndAHalf) {
  TempDir dir;
  WriteFile("NPH.DTA", Numbers(200));
  NphTable table{};
  LoadNphTable(table);
  EXPECT_EQ(table[0][0], 1);
  // Cell [11][15] is number 11 * 16 + 15 = 191 counting from 0, which gives 3; the last one read,
  // number 199, lands in [12][7] and gives 2.
  EXPECT_EQ(table[11][15], 1 + 191 % 9);
  EXPECT_EQ(table[12][7], 1 + 199 % 9);
  EXPECT_EQ(table[12][8], 0);
  EXPECT_EQ(table[13][8], 0);  // row 13 never read: no fixed entries
  EXPECT_EQ(table[13][13], 0);
}

TEST(LoadNphTable, RowThirteenGetsItsFixedEntries) {
  TempDir dir;
  std::string text = "2.5 3.5 -0.4 ";  // rounded to the even neighbour
  // With the three numbers above this makes 224 = 14 * 16, just enough to fill rows 0 to 13. The
  // file holds 0 for the two cells of row 13 checked below, so the 1 and the 8 must come from the
  // loader.
  for (int i = 3; i < 224; ++i) text += "0 ";
  WriteFile("NPH.DTA", text);
  NphTable table{};
  LoadNphTable(table);
  EXPECT_EQ(table[0][0], 2);
  EXPECT_EQ(table[0][1], 4);
  EXPECT_EQ(table[0][2], 0);
  EXPECT_EQ(table[13][8], 1);
  EXPECT_EQ(table[13][13], 8);
  EXPECT_EQ(table[14][0], 0);
}

TEST(LoadNatalChart, ConvertsTheChartFiles) {
  TempDir dir;
  WriteChart({});
  NatalChart chart;
  ASSERT_TRUE(LoadNatalChart(chart));
  EXPECT_EQ(chart.chartName, dos::Cp866("Анна").str());
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[0], 211.5);
  EXPECT_FLOAT_EQ(chart.bodyMotion[2], -0.03f);
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[9], 0.5);
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[11], 60.25);  // body 10: the node
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[15], 150.125);
  // Body 10 went to slot 11 above, so a body's number is not always its slot; slots 10 and 12 hold
  // 0.
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[10], 0);
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[12], 0);
  EXPECT_EQ(chart.day, 21);
  EXPECT_EQ(chart.month, 3);
  EXPECT_EQ(chart.year, 1985);
  EXPECT_FLOAT_EQ(chart.localTime, 12.5f);
  EXPECT_EQ(chart.timeZone, 3);
  // Geographic longitudes are kept in hours, 15° to the hour: 37.504167 / 15 = 2.500278. Latitudes
  // stay in degrees.
  EXPECT_NEAR(chart.birthLongitude, 37.504167f / 15, 2e-6f);
  EXPECT_FLOAT_EQ(chart.birthLatitude, 55.75f);
  EXPECT_NEAR(chart.residenceLongitude, 39.711113f / 15, 2e-6f);
  EXPECT_NEAR(chart.residenceLatitude, 47.233333f, 2e-5f);
  // Cusp i + 6 = cusp i + 180, less 360 only above 360.
  const float kNatal[13] = {0, 100.5f, 130, 160, 180, 200, 250, 280.5f, 310, 340, 360, 20, 70};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_FLOAT_EQ(chart.natalCusp[i], kNatal[i]) << i;
    EXPECT_FLOAT_EQ(chart.localCusp[i], kNatal[i]) << i;  // END: the local set is a copy
  }
  // An exact comparison is possible because .875 is 7/8, which a double holds without rounding.
  EXPECT_DOUBLE_EQ(chart.birthJulianDay, 2446145.875);
}

TEST(LoadNatalChart, LocalCuspSet) {
  const struct {
    const char* line24;
    float cusp1, cusp7;
  } kCases[] = {
      {"123.5 ", 123.5f, 303.5f},  // the leading number, trailing blank no harm
      {"END ", 0.0f, 180.0f},      // not END: no number, and lines 25..30 are the local set
      {"190", 190.0f, 10.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line24);
    // A new directory for every case, so no file of the previous case can be read by mistake.
    TempDir dir;
    ChartFixture fixture;
    fixture.line24 = c.line24;
    fixture.localSet = true;
    WriteChart(fixture);
    NatalChart chart;
    ASSERT_TRUE(LoadNatalChart(chart));
    EXPECT_FLOAT_EQ(chart.localCusp[1], c.cusp1);
    EXPECT_FLOAT_EQ(chart.localCusp[7], c.cusp7);
    EXPECT_FLOAT_EQ(chart.localCusp[2], 110.0f);
    // Cusp 12 is derived from cusp 6: 210 + 180 = 390, less 360.
    EXPECT_FLOAT_EQ(chart.localCusp[12], 30.0f);
    // The local set must leave the natal cusps alone, and the extra lines must not disturb the
    // reading of the Julian day.
    EXPECT_FLOAT_EQ(chart.natalCusp[1], 100.5f);
    EXPECT_DOUBLE_EQ(chart.birthJulianDay, 2446145.875);
  }
}

TEST(LoadNatalChart, ResidenceCodes) {
  const struct {
    const char* longitude;
    const char* latitude;
    float expectedLongitude, expectedLatitude;  // hours, degrees
  } kCases[] = {
      {"200", "12.0000", 37.504167f / 15, 55.75f},  // the birth place, whatever line 17 holds
      {"300", "0", 30.316667f / 15, 59.95f},        // the second place of lines 11 and 12
      {"201", "10.30", 201.0f / 15, 10.5f},         // not a code: a place
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.longitude);
    TempDir dir;
    ChartFixture fixture;
    fixture.residenceLongitude = c.longitude;
    fixture.residenceLatitude = c.latitude;
    WriteChart(fixture);
    NatalChart chart;
    ASSERT_TRUE(LoadNatalChart(chart));
    // Whatever its source, the place ends up in the same units. For 201 the longitude is taken as
    // degrees, 201 / 15 = 13.4 hours, and the latitude 10.30 becomes 10.5°.
    EXPECT_NEAR(chart.residenceLongitude, c.expectedLongitude, 2e-5f);
    EXPECT_NEAR(chart.residenceLatitude, c.expectedLatitude, 2e-5f);
  }
}

TEST(LoadNatalChart, EmptyOrg1MeansNoChart) {
  TempDir dir;
  WriteChart({});
  // A file of no bytes and one with a lone line end both count as empty. The other chart files
  // stay complete, so ORG1.DTA alone decides the result.
  for (const char* empty : {"", "\r\n"}) {
    WriteFile("ORG1.DTA", empty);
    NatalChart chart;
    EXPECT_FALSE(LoadNatalChart(chart));
  }
}

TEST(ReadHouseSystem, RoundsTheCode) {
  TempDir dir;
  // The lower-case name and the blank before the number must both be accepted.
  WriteFile("hsystem.dta", " 2.4\r\n");
  EXPECT_EQ(ReadHouseSystem(), 2);
}

TEST(InputFilesDeathTest, MissingAndShortFiles) {
  TempDir dir;
  EXPECT_EXIT(
      {
        StdoutToStderr();
        NphTable table{};
        LoadNphTable(table);
      },
      testing::ExitedWithCode(2), "Runtime error 2 at NPH.DTA");
  WriteChart({});
  const std::string orgd = forecast_test::OrgdText({});
  // Cuts the text just before the Julian day, so the file opens normally and runs out in the
  // middle of reading. That gives error 62 where a file that isn't there gives 2, and the exit
  // code equals the error number.
  WriteFile("ORGD.DTA", orgd.substr(0, orgd.find("2446145")));
  EXPECT_EXIT(
      {
        StdoutToStderr();
        NatalChart chart;
        LoadNatalChart(chart);
      },
      testing::ExitedWithCode(62), "Runtime error 62 at ORGD.DTA");
}

}  // namespace
}  // namespace forecast
