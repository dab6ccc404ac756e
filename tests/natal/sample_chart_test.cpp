// The delivered sample chart, cast by natal: the layouts both programs read, and
// its bodies and cusps against Swiss Ephemeris for the moment and the places of
// its files (1″ for the bodies, 3″ for the cusps of both sets).
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/sexagesimal.h"
#include "tests/support/files.h"

namespace {

std::vector<std::string> DataLines(const std::string& name) {
  const std::string dir = name == "geo.dta" ? ASTRO_DELIVERED_DIR : ASTRO_DATA_DIR;
  const std::string text = test_support::ReadFile(dir + "/" + name);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << name << ": a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

double Number(const std::string& text) {
  std::size_t used = 0;
  const double value = std::stod(text, &used);
  EXPECT_EQ(used, text.size()) << "'" << text << "' is not a plain number";
  return value;
}

double AngleDifference(double a, double b) {
  const double d = std::fabs(std::remainder(a - b, 360.0));
  return d;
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
  EXPECT_NE(org1[2], org1[12]);  // the residence differs from the birth place
  EXPECT_EQ(org1[3], "3");
  // orgd: body lines of two numbers, a two-digit-day date, plain-number cusps, a
  // local set ended by END, then the Julian day.
  for (int k = 1; k <= 14; ++k) {
    const auto blank = orgd[k].find(' ');
    ASSERT_NE(blank, std::string::npos) << k;
    const double longitude = Number(orgd[k].substr(0, blank));
    Number(orgd[k].substr(blank + 1));
    EXPECT_GE(longitude, 0);
    EXPECT_LT(longitude, 360);
  }
  EXPECT_EQ(orgd[15], "17.05.1972");
  EXPECT_EQ(orgd[16], "7.4500");
  for (int i = 17; i <= 28; ++i) Number(orgd[i]);
  EXPECT_EQ(orgd[29], "END");
  EXPECT_NEAR(Number(orgd[30]), 2441454.697917, 1e-6);  // 4:45 UT
  EXPECT_EQ(DataLines("hsystem.dta"), std::vector<std::string>{"1"});
}

// NPH.DTA links a body to the house it stands in and to the houses whose cusps lie
// in the signs it rules: the Sun (56°, house 11) rules Leo, where cusp 3 lies;
// Jupiter (277.6°, house 7) rules Sagittarius, where cusp 6 lies.
TEST(SampleChart, NphTableLinksBodiesToTheirHousesAndRuledCusps) {
  const auto nph = DataLines("NPH.DTA");
  ASSERT_EQ(nph.size(), 16u);
  EXPECT_EQ(nph[9], "0,0,0,1,0,0,0,0,0,0,0,1,0,0,0,0");     // СОЛНЦЕ
  EXPECT_EQ(nph[4], "0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0");     // ЮПИТЕР
  EXPECT_EQ(nph[10], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");    // ST: not a body
  EXPECT_EQ(nph[13].substr(nph[13].size() - 6), ",8,0,0");  // ЛИЛИТ, as the forecast sets it
}

TEST(SampleChart, BodiesAndCuspsAgreeWithSwissEphemeris) {
  const auto org1 = DataLines("org1.dta");
  const auto orgd = DataLines("orgd.dta");
  const double jd = Number(orgd[30]);
  const int bodies[14] = {SE_PLUTO,     SE_NEPTUNE,   SE_URANUS,     SE_SATURN,    SE_JUPITER,
                          SE_MARS,      SE_VENUS,     SE_MERCURY,    SE_MOON,      SE_SUN,
                          SE_MEAN_NODE, SE_MEAN_APOG, SE_WHITE_MOON, SE_PROSERPINA};
  for (int k = 0; k < 14; ++k) {
    double x[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(jd, bodies[k], SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0) << error;
    const std::string& line = orgd[1 + k];
    EXPECT_LT(AngleDifference(Number(line.substr(0, line.find(' '))), x[0]) * 3600, 1.0)
        << "body " << k;
  }
  // The places as the chart program finds them in geo.dta (DD.MM).
  const auto geo = DataLines("geo.dta");
  auto place = [&](const std::string& name, double& lon, double& lat) {
    for (std::size_t i = 0; i + 2 < geo.size(); i += 3) {
      if (geo[i] != name) continue;
      lon = astro::DegreesFromDdMm(std::stod(geo[i + 1].substr(0, 7)));
      lat = astro::DegreesFromDdMm(std::stod(geo[i + 1].substr(7)));
      return true;
    }
    return false;
  };
  struct Set {
    const char* what;
    const std::string& name;
    int firstLine;
  };
  for (const Set& s : {Set{"natal", org1[2], 17}, Set{"local", org1[12], 23}}) {
    SCOPED_TRACE(s.what);
    double lon = 0, lat = 0;
    ASSERT_TRUE(place(s.name, lon, lat));
    double cusps[13], ascmc[10];
    swe_houses(jd, lat, lon, 'K', cusps, ascmc);
    // The true obliquity of the date and the sky's sidereal time: 3″.
    for (int i = 1; i <= 6; ++i) {
      EXPECT_LT(AngleDifference(Number(orgd[s.firstLine + i - 1]), cusps[i]) * 60, 0.05)
          << "cusp " << i;
    }
  }
}

}  // namespace
