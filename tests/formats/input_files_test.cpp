#include "formats/input_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "astro/sexagesimal.h"
#include "tests/forecast/chart_fixture.h"
#include "tests/support/run_error.h"

namespace forecast {
namespace {

using forecast_test::ChartFixture;
using forecast_test::TempDir;
using forecast_test::WriteChart;
using forecast_test::WriteFile;

void StdoutToStderr() {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

std::string Numbers(int count, int first = 1) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(first + i % 9) + (i % 16 == 15 ? "\r\n" : ",");
  return text;
}

TEST(FromSexagesimal, DegreesMinutesSeconds) {
  // The value as read from the file; the result in single precision, so within a
  // unit in its last place of the exact decimal value.
  const struct {
    double typed;
    double degrees;
  } kCases[] = {
      {12.30, 12.5},
      {55.45, 55.75},
      {37.3015, 37 + 30.25 / 60},
      {0.0, 0.0},
      {-37.3015, -(37 + 30.25 / 60)},
      {-34.0000, -34.0},  // whole degrees south: nothing is added
      {-33.5200, -(33 + 52.0 / 60)},
      {33.5200, 33 + 52.0 / 60},  // seconds 00
      {-58.2200, -(58 + 22.0 / 60)},
      {151.1240, 151 + (12 + 40.0 / 60) / 60},
      {-0.3000, -0.5},
      // Values whose single-precision form lies just below the typed one.
      {39.4200, 39.7},
      {32.1000, 32 + 10.0 / 60},
      {79.5945, 79 + (59 + 45.0 / 60) / 60},
      {-18.2525, -(18 + (25 + 25.0 / 60) / 60)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_FLOAT_EQ(astro::SingleFromSexagesimal(c.typed), static_cast<float>(c.degrees));
  }
  // Every value from 0 to 80 degrees in steps of 15 seconds, either sign.
  for (int step = 0; step <= 80 * 240; ++step) {
    const int degrees = step / 240;
    const int minutes = step % 240 / 4;
    const int seconds = step % 4 * 15;
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d%02d", degrees, minutes, seconds);
    const double exact = degrees + (minutes + seconds / 60.0) / 60;
    const double typed = std::strtod(text, nullptr);
    ASSERT_FLOAT_EQ(astro::SingleFromSexagesimal(typed), static_cast<float>(exact)) << text;
    ASSERT_FLOAT_EQ(astro::SingleFromSexagesimal(-typed), -static_cast<float>(exact)) << text;
  }
}

TEST(LoadNphTable, TwoHundredNumbersFillTwelveRowsAndAHalf) {
  TempDir dir;
  WriteFile("NPH.DTA", Numbers(200));
  NphTable table{};
  LoadNphTable(table);
  EXPECT_EQ(table[0][0], 1);
  EXPECT_EQ(table[11][15], 1 + 191 % 9);
  EXPECT_EQ(table[12][7], 1 + 199 % 9);
  EXPECT_EQ(table[12][8], 0);
  EXPECT_EQ(table[13][8], 0);  // row 13 never read: no fixed entries
  EXPECT_EQ(table[13][13], 0);
}

TEST(LoadNphTable, BlanksAndLineEndsAfterTheLastNumberAreNoField) {
  TempDir dir;
  WriteFile("NPH.DTA", "1,2\r\n \r\n\t\r\n ");
  NphTable table{};
  LoadNphTable(table);
  EXPECT_EQ(table[0][0], 1);
  EXPECT_EQ(table[0][1], 2);
  EXPECT_EQ(table[0][2], 0);
}

TEST(LoadNphTable, RowThirteenGetsItsFixedEntries) {
  TempDir dir;
  std::string text = "2.5 3.5 -0.4 ";  // rounded to the even neighbour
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
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[10], 0);
  EXPECT_DOUBLE_EQ(chart.bodyLongitude[12], 0);
  EXPECT_EQ(chart.day, 21);
  EXPECT_EQ(chart.month, 3);
  EXPECT_EQ(chart.year, 1985);
  EXPECT_FLOAT_EQ(chart.localTime, 12.5f);
  EXPECT_EQ(chart.timeZone, 3);
  EXPECT_NEAR(chart.birthLongitude, 37.504167f / 15, 2e-6f);
  EXPECT_FLOAT_EQ(chart.birthLatitude, 55.75f);
  EXPECT_NEAR(chart.residenceLongitude, 39.7f / 15, 2e-6f);
  EXPECT_NEAR(chart.residenceLatitude, 47.233333f, 2e-5f);
  // Cusp i + 6 = cusp i + 180, less 360 only above 360.
  const float kNatal[13] = {0, 100.5f, 130, 160, 180, 200, 250, 280.5f, 310, 340, 360, 20, 70};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_FLOAT_EQ(chart.natalCusp[i], kNatal[i]) << i;
    EXPECT_FLOAT_EQ(chart.localCusp[i], kNatal[i]) << i;  // END: the local set is a copy
  }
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
    EXPECT_FLOAT_EQ(chart.localCusp[12], 30.0f);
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
    EXPECT_NEAR(chart.residenceLongitude, c.expectedLongitude, 2e-5f);
    EXPECT_NEAR(chart.residenceLatitude, c.expectedLatitude, 2e-5f);
  }
}

TEST(LoadNatalChart, EmptyOrg1MeansNoChart) {
  TempDir dir;
  WriteChart({});
  for (const char* empty : {"", "\r\n", " \r\n\r\n \t"}) {
    WriteFile("ORG1.DTA", empty);
    NatalChart chart;
    EXPECT_FALSE(LoadNatalChart(chart));
  }
}

TEST(ReadHouseSystem, RoundsTheCode) {
  TempDir dir;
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
  WriteFile("ORGD.DTA", orgd.substr(0, orgd.find("2446145")));
  EXPECT_EXIT(
      {
        StdoutToStderr();
        NatalChart chart;
        LoadNatalChart(chart);
      },
      testing::ExitedWithCode(62), "Runtime error 62 at ORGD.DTA");
}

// Values outside their range are refused when the files are read, naming the file.
TEST(InputFilesDeathTest, ValuesOutsideTheirRange) {
  const struct {
    const char* file;
    const char* from;  // a field of the fixture ...
    const char* to;    // ... replaced by this
  } kCases[] = {
      {"ORGD.DTA", "211.5 0.02", "1e20 0.02"},         // a body longitude
      {"ORGD.DTA", "211.5 0.02", "-0.5 0.02"},         // below 0
      {"ORGD.DTA", "211.5 0.02", "211.5 1e400"},       // a motion that overflows
      {"ORGD.DTA", "\r\n100.5\r\n", "\r\n-1e20\r\n"},  // a cusp
      {"ORGD.DTA", "\r\n250\r\n", "\r\n360.5\r\n"},
      {"ORGD.DTA", "21.03.1985", "21.13.1985"},  // month 13
      {"ORGD.DTA", "21.03.1985", "40.03.1985"},  // day 40
      {"ORGD.DTA", "21.03.1985", "29.02.1985"},  // no such day
      {"ORGD.DTA", "21.03.1985", "21031985"},    // no date at all
      {"ORGD.DTA", "12.30", "24.3000"},          // clock time
      {"ORGD.DTA", "12.30", "-1.00"},
      {"ORGD.DTA", "2446145.875", "1e20"},  // Julian day
      {"ORGD.DTA", "2446145.875", "-2446145.875"},
      {"ORG1.DTA", "\r\n3\r\n37.3015", "\r\n99\r\n37.3015"},  // zone
      {"ORG1.DTA", "\r\n3\r\n37.3015", "\r\n-99\r\n37.3015"},
      {"ORG1.DTA", "55.4500", "95.0000"},    // birth latitude
      {"ORG1.DTA", "37.3015", "-400.0000"},  // birth longitude
      {"ORG1.DTA", "47.1400", "-91.0000"},   // residence latitude
      {"ORG1.DTA", "39.4200", "1e20"},       // residence longitude
      {"ORG1.DTA", "47.1400", "-1e300"},     // beyond single precision
      {"ORGD.DTA", "12.30", "1e300"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    TempDir dir;
    WriteChart({});
    const std::string original = c.file == std::string("ORG1.DTA") ? forecast_test::Org1Text({})
                                                                   : forecast_test::OrgdText({});
    std::string damaged = original;
    const std::size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, std::string_view(c.from).size(), c.to);
    WriteFile(c.file, damaged);
    EXPECT_RUN_ERROR(
        {
          NatalChart chart;
          LoadNatalChart(chart);
        },
        106, c.file);
  }
}

// The second place of lines 11 and 12 is checked when the residence code takes it.
TEST(InputFilesDeathTest, SecondPlaceCheckedWhenUsed) {
  TempDir dir;
  ChartFixture fixture;
  fixture.residenceLongitude = "300";
  std::string org1 = forecast_test::Org1Text(fixture);
  org1.replace(org1.find("59.5700"), 7, "-95.0000");
  WriteChart(fixture);
  WriteFile("ORG1.DTA", org1);
  EXPECT_RUN_ERROR(
      {
        NatalChart chart;
        LoadNatalChart(chart);
      },
      106, "ORG1.DTA");
  fixture.residenceLongitude = "10.0000";  // not used: no error
  org1 = forecast_test::Org1Text(fixture);
  org1.replace(org1.find("59.5700"), 7, "-95.0000");
  WriteFile("ORG1.DTA", org1);
  NatalChart chart;
  EXPECT_TRUE(LoadNatalChart(chart));
}

}  // namespace
}  // namespace forecast
