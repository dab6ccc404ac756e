// The arithmetic of a chart moment (universal time, the sidereal angle, the given
// midheaven), the geo.dta record and the coordinates a prompt accepts.
#include "astro/chart_moment.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "astro/houses/houses.h"
#include "astro/sexagesimal.h"
#include "chart/chart_program.h"
#include "chart/coordinate_prompt.h"
#include "formats/geo_file.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"

namespace chart {
namespace {

constexpr double kRho = houses::kChartHouseConstants.degreesPerRadian;
const double kObliquity = 23.44 / kRho;

using test_support::WriteFile;

// ---------------------------------------------------------------- arithmetic

// Reference values worked by hand; 1e-9 allows for the binary form of the decimals.
TEST(ChartMoment, TimeAndCoordinateConversions) {
  EXPECT_NEAR(astro::HoursFromClock(12.3045), 12.5125, 1e-9);
  EXPECT_NEAR(UniversalTime(astro::HoursFromClock(12.3045), 3), 9.5125, 1e-9);
  EXPECT_NEAR(UniversalTime(astro::HoursFromClock(1.00), 3), 22, 1e-9);
  EXPECT_NEAR(UniversalTime(23, -2), 1, 1e-9);
  EXPECT_EQ(UniversalTime(24, 0), 24);  // exactly 24 stays
  EXPECT_NEAR(astro::ClockFromHours(12.5125), 12.3045, 1e-9);
  EXPECT_NEAR(astro::DegreesFromDdMm(55.45), 55.75, 1e-9);
  EXPECT_NEAR(astro::DegreesFromDdMm(37.37), 37.616666666666667, 1e-9);
  EXPECT_NEAR(astro::DegreesFromDdMm(-33.54), -33.9, 1e-9);  // southern: Int truncates
}

TEST(ChartMoment, SiderealAngleWrapsTwice) {
  // 6 h base, 9.5125 h UT, 37.6167° east: 90 + 142.6875 + 37.6167 degrees.
  EXPECT_NEAR(LocalSiderealAngle(6, 9.5125, 37.616666666666667) * kRho, 270.3041667, 1e-6);
  // 23 h + 23 h + 350° = 1040°: twice above 2π, back to 320°.
  EXPECT_NEAR(LocalSiderealAngle(23, 23, 350) * kRho, 320, 1e-9);
  // West of Greenwich the sum can fall below 0: -70° is 290°, not a half circle off.
  EXPECT_NEAR(LocalSiderealAngle(0, 0, -70) * kRho, 290, 1e-9);
  EXPECT_NEAR(LocalSiderealAngle(-30, 1, -100) * kRho, 185, 1e-9);  // a hand-edited base
}

TEST(ChartMoment, GivenMidheavenPastTheCircle) {
  // 400° typed (no range check on the second hundred) is the 40th degree, and
  // 359°99' is 0°39'.
  EXPECT_NEAR(MidheavenSiderealAngle(400, kObliquity), MidheavenSiderealAngle(40, kObliquity),
              1e-12);
  EXPECT_NEAR(MidheavenSiderealAngle(359 + 99.0 / 60, kObliquity),
              MidheavenSiderealAngle(0.65, kObliquity), 1e-12);
  EXPECT_LT(MidheavenSiderealAngle(0.65, kObliquity), 0.02);
}

TEST(ChartMoment, GivenMidheavenShift) {
  // The degree that theta itself brings to the MC: no shift, the same chart time.
  const double theta = LocalSiderealAngle(6, 9.5125, 37.616666666666667);
  houses::CuspSet koch{};
  houses::KochCusps(theta, 55.75 / kRho, kObliquity, houses::kChartHouseConstants, koch);
  GivenMidheavenMoment m = GivenMidheaven(koch[10], theta, 9.5125, 3, kObliquity);
  EXPECT_NEAR(m.siderealAngle, theta, 1e-12);
  EXPECT_NEAR(m.chartTime, 12.3045, 1e-9);
  EXPECT_NEAR(m.hoursMoved, 0, 1e-9);

  // A shift that leaves the date comes back by one sidereal day, not 24 hours:
  // from 23.5 h one hour on is 0.5 h - 3 min 56 s on the same date, and from
  // 0.5 h one hour back is 23.5 h - 3 min 56 s.
  const double oneHour = 1 / (3.819718634205488 * 0.9972695664235307);
  const double siderealDayShort = 24 - kSiderealDayHours;
  const double midheaven = 200;
  const double psi = MidheavenSiderealAngle(midheaven, kObliquity);
  const struct {
    double theta, universal, clock;
  } cases[] = {{psi - oneHour, 20.5, 24.5 - kSiderealDayHours},
               {psi + oneHour, 21.5, 23.5 - siderealDayShort}};
  for (const auto& c : cases) {
    m = GivenMidheaven(midheaven, c.theta, c.universal, 3, kObliquity);
    EXPECT_NEAR(m.clockHours, c.clock, 1e-9);
    EXPECT_NEAR(m.hoursMoved, c.clock - (c.universal + 3 > 24 ? c.universal - 21 : c.universal + 3),
                1e-9);
  }
  EXPECT_NEAR(kSiderealDayHours, 23 + 56 / 60.0 + 4.09 / 3600, 0.01 / 3600);
}

TEST(CoordinatePrompt, TypedNumberIsWholeTextOrZero) {
  EXPECT_EQ(dos::TextToReal("55.45"), 55.45);
  EXPECT_EQ(dos::TextToReal("5."), 5);
  EXPECT_EQ(dos::TextToReal(".5"), 0.5);
  for (std::string_view bad : {"", ".", "..", "1.2.3", "....."}) EXPECT_EQ(dos::TextToReal(bad), 0);
}

TEST(GeoFile, RecordLayout) {
  const std::string golden = test_support::ReadFile(std::filesystem::path(CHART_TEST_SOURCE_DIR) /
                                                    "cast_houses_new_place.golden");
  EXPECT_EQ(GeoRecord("Dubna", {37.37, 55.45}), golden);
  // Wide values widen the fields; the third line rounds halves to the even degree.
  EXPECT_EQ(GeoRecord("X", {12345, 0}), "X\r\n12345.00   0.00\r\n12345\r\n");
  EXPECT_EQ(GeoRecord("X", {36.5, 1}), "X\r\n  36.50   1.00\r\n  36\r\n");
  EXPECT_EQ(GeoRecord("X", {37.5, 1}), "X\r\n  37.50   1.00\r\n  38\r\n");
}

// West and south are stored signed in the same layout; a number that fills its
// field is kept apart from the next, so every record reads back as it was written.
TEST(GeoFile, SignedAndFullFieldsReadBack) {
  const struct {
    GeoPlace place;
    const char* numbers;
  } cases[] = {
      {{-71.04, 42.21}, " -71.04  42.21\r\n -71"},
      {{-58.22, -34.36}, " -58.22 -34.36\r\n -58"},
      {{-0.07, 51.30}, "  -0.07  51.30\r\n   0"},
      {{-0.0, -0.0}, "   0.00   0.00\r\n   0"},
      {{-151.13, -33.52}, "-151.13 -33.52\r\n-151"},
      {{1000.5, -1000.5}, "1000.50 -1000.50\r\n1000"},
      {{12345, 5545}, "12345.00 5545.00\r\n12345"},
  };
  test_support::TempDir dir;
  std::string file;
  for (const auto& c : cases) {
    EXPECT_EQ(GeoRecord("X", c.place), std::string("X\r\n") + c.numbers + "\r\n");
    file += GeoRecord("P" + std::to_string(file.size()), c.place);
  }
  // Read back with a reader of free-format numbers (the place reader itself refuses
  // what lies beyond ±180 and ±90).
  WriteFile("geo.dta", file);
  dos::TextFile f;
  dos::OpenRead(f, "geo.dta");
  for (const auto& c : cases) {
    dos::SkipLine(f);
    EXPECT_EQ(dos::ReadReal(f), c.place.longitude + 0.0);
    EXPECT_EQ(dos::ReadReal(f), c.place.latitude + 0.0);
    dos::ReadReal(f);
    dos::SkipLine(f);
  }
  dos::Close(f);
}

TEST(CoordinatePrompt, WhatIsNoCoordinateIsRefused) {
  const struct {
    const char* typed;
    Coordinate which;
    bool accepted;
  } cases[] = {
      {"55.45", Coordinate::kLatitude, true},   {"-33.5", Coordinate::kLatitude, true},
      {"90", Coordinate::kLatitude, true},      {"-90", Coordinate::kLatitude, true},
      {"90.01", Coordinate::kLatitude, false},  {"-95", Coordinate::kLatitude, false},
      {"5545", Coordinate::kLatitude, false},   {"55555", Coordinate::kLatitude, false},
      {"-555", Coordinate::kLatitude, false},   {"180", Coordinate::kLongitude, true},
      {"-180", Coordinate::kLongitude, true},   {"180.1", Coordinate::kLongitude, false},
      {"-7104", Coordinate::kLongitude, false}, {"151.1", Coordinate::kLongitude, true},
      {"", Coordinate::kLatitude, true},        {"-", Coordinate::kLatitude, true},
      {"1.2.3", Coordinate::kLongitude, true},  // no number: 0, as ever
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceptableCoordinate(c.typed, c.which), c.accepted) << c.typed;
  }
}

}  // namespace
}  // namespace chart
