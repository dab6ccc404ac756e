// The sample chart agrees with what the programs compute: the houses of the
// birth place and the residence, the ephemeris at the chart moment, the sidereal
// time base, and the layouts both readers expect.
#include "data/tools/sample_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/angles.h"
#include "astro/sexagesimal.h"
#include "astro/units.h"
#include "data/tools/cp866_text.h"
#include "forecast/calendar.h"
#include "forecast/ephemeris.h"
#include "houses/houses.h"
#include "platform/cp866.h"

namespace {

using datatools::ReadFile;
const std::string kData = ASTRO_DATA_DIR;
constexpr double kDegreesPerRadian = astro::kDegreesPerRadian;

// geo.dta in build/data is the user's; the delivered one is checked.
std::vector<std::string> DataLines(const std::string& name) {
  const std::string dir = name == "geo.dta" ? ASTRO_DELIVERED_DIR : kData;
  return datatools::SplitLines(ReadFile(dir + "/" + name));
}

double Number(const std::string& text) {
  std::size_t used = 0;
  const double value = std::stod(text, &used);
  EXPECT_EQ(used, text.size()) << "'" << text << "' is not a plain number";
  return value;
}

TEST(SampleChart, FilesHaveTheLayoutBothProgramsRead) {
  const auto org1 = DataLines("org1.dta");
  const auto orgd = DataLines("orgd.dta");
  ASSERT_EQ(org1.size(), 17u);
  ASSERT_EQ(orgd.size(), 31u);
  // org1: a name with a comma in the first 25 characters, and only there.
  const auto comma = org1[0].find(',');
  ASSERT_NE(comma, std::string::npos);
  EXPECT_LT(comma, 25u);
  for (std::size_t i = 1; i < org1.size(); ++i) EXPECT_EQ(org1[i].find(','), std::string::npos);
  EXPECT_NE(org1[2], org1[12]);  // residence differs from the birth place
  EXPECT_NE(Number(org1[15]), 200);
  EXPECT_NE(Number(org1[15]), 300);
  // orgd: body lines of two numbers, a two-digit-day date, plain-number cusps,
  // a local set ended by END, then the Julian day.
  for (int k = 1; k <= 14; ++k) {
    const auto blank = orgd[k].find(' ');
    ASSERT_NE(blank, std::string::npos) << k;
    const double longitude = Number(orgd[k].substr(0, blank));
    Number(orgd[k].substr(blank + 1));
    EXPECT_GE(longitude, 0);
    EXPECT_LT(longitude, 360);
  }
  EXPECT_EQ(orgd[15].size(), 10u);
  EXPECT_EQ(orgd[15][2], '.');
  EXPECT_EQ(orgd[15][5], '.');
  for (int i = 16; i <= 28; ++i) Number(orgd[i]);
  EXPECT_NE(orgd[23], "END");
  EXPECT_EQ(orgd[29], "END");
  Number(orgd[30]);
  EXPECT_NE(orgd[0], "solar");
  EXPECT_NE(orgd[0], "lunar");
}

TEST(SampleChart, PositionsAndHousesAgreeWithTheProjectCode) {
  const auto org1 = DataLines("org1.dta");
  const auto orgd = DataLines("orgd.dta");
  const int day = std::stoi(orgd[15].substr(0, 2));
  const int month = std::stoi(orgd[15].substr(3, 2));
  const int year = std::stoi(orgd[15].substr(6, 4));
  const double clock = astro::SignedFromSexagesimal(Number(orgd[16]));
  const double zone = Number(org1[3]);
  const double ut = clock - zone;
  ASSERT_GE(ut, 0);  // the sample's UT date is its clock date
  EXPECT_NEAR(Number(orgd[30]), forecast::JulianDay(year, month, day) + ut / 24, 1e-6);

  // Bodies: the ephemeris at 0h UT of the date and the next day, interpolated to
  // the chart moment. The file keeps 4 decimals.
  const auto p0 = forecast::ComputePositions(year, month, day);
  const auto p1 = forecast::ComputePositions(year, month, day + 1);
  using namespace forecast;
  const int planet[11] = {kPluto, kNeptune, kUranus, kSaturn, kJupiter, kMars,
                          kVenus, kMercury, kMoon,   kSun,    0};
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    const double a = k == 10 ? p0.MoonNode : astro::TurnFraction360(p0.Longitude[planet[k]]);
    const double b = k == 10 ? p1.MoonNode : astro::TurnFraction360(p1.Longitude[planet[k]]);
    double motion = astro::TurnFraction360(b - a);
    if (motion > 180) motion -= 360;
    const auto blank = orgd[k + 1].find(' ');
    EXPECT_NEAR(Number(orgd[k + 1].substr(blank + 1)), motion, 0.00005);
    EXPECT_NEAR(Number(orgd[k + 1].substr(0, blank)), astro::TurnFraction360(a + motion * ut / 24),
                0.00005);
  }
  const auto body = [&](int k, bool motion) {
    const auto blank = orgd[k + 1].find(' ');
    return Number(motion ? orgd[k + 1].substr(blank + 1) : orgd[k + 1].substr(0, blank));
  };
  EXPECT_NEAR(body(11, true), 0.11137, 0.00005);  // ЛИЛИТ
  EXPECT_NEAR(body(12, true), 0.141, 0.00005);    // СЕЛЕНА
  EXPECT_NEAR(body(13, false),
              astro::TurnFraction360(170.7 + 0.5105 * (year - 1900) + 0.043 * month), 0.00005);
  EXPECT_LT(body(0, true), 0);  // Pluto was retrograde in May 1972

  // st.dta: Greenwich sidereal time at 0h UT of the chart date.
  const double base = Number(DataLines("st.dta")[0]);
  EXPECT_NEAR(base, p0.SiderealTime0h, 1e-6);

  // Houses as the chart program casts them for a place of geo.dta: base plus
  // universal time plus longitude, the obliquity of the chart's year. The natal
  // set is the birth place, the local set the residence.
  const double obliquity = (23 + (27.1 - 0.24 * year / 6000) / 60) / kDegreesPerRadian;
  const auto geo = DataLines("geo.dta");
  const int system = std::stoi(DataLines("hsystem.dta")[0]);
  auto cast = [&](const std::string& place) {
    for (std::size_t i = 0; i + 2 < geo.size(); i += 3) {
      if (geo[i] != place) continue;
      const double lon = std::stod(geo[i + 1].substr(0, 7));
      const double lat = std::stod(geo[i + 1].substr(7));
      auto degrees = [](double v) { return std::trunc(v) + (v - std::trunc(v)) / 0.6; };
      double theta = base * 15 / kDegreesPerRadian + ut * std::numbers::pi / 12 +
                     degrees(lon) / kDegreesPerRadian;
      while (theta > 2 * std::numbers::pi) theta -= 2 * std::numbers::pi;
      houses::CuspSet cusps{};
      houses::ComputeHouses(theta, degrees(lat) / kDegreesPerRadian, system, obliquity,
                            houses::kChartHouseConstants, cusps);
      return cusps;
    }
    ADD_FAILURE() << "place missing from geo.dta";
    return houses::CuspSet{};
  };
  const auto natal = cast(org1[2]);
  const auto local = cast(org1[12]);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(Number(orgd[16 + i]), natal[i], 0.00005) << "natal cusp " << i;
    EXPECT_NEAR(Number(orgd[22 + i]), local[i], 0.00005) << "local cusp " << i;
  }
}

}  // namespace
