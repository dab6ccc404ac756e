// A cast chart against Swiss Ephemeris itself: the bodies of orgd.dta to 1″, the
// cusps to the project's house module (same sidereal angle) and to the library's
// own houses to 1′; the sidereal-time base makes the chart program's sum the true
// local sidereal time.
#include "astro/casting.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdlib>

#include "astro/chart_moment.h"
#include "astro/houses/houses.h"
#include "astro/obliquity.h"
#include "astro/sexagesimal.h"
#include "formats/chart_set.h"
#include "platform/cp866.h"

namespace {

using natal::CastRequest;
using natal::ChartPlace;

double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

struct Case {
  const char* what;
  natal::CivilMoment local;
  int offsetSeconds;
  ChartPlace birth, residence;  // DD.MM
  int houseSystem;
  char swissSystem;
};

// Moments at real places: the sample chart (Kyiv, living in Moscow), a western
// and southern birth, a chart in local mean time whose files get a whole-hour zone.
const Case kCases[] = {
    {"Kyiv 1972",
     {1972, 5, 17, 7 * 3600 + 45 * 60},
     3 * 3600,
     {"KIEV", 30.31, 50.27},
     {"MOSCOW", 37.37, 55.45},
     1,
     'K'},
    {"Buenos Aires 1986",
     {1986, 11, 3, 23 * 3600 + 5 * 60 + 30},
     -3 * 3600,
     {"BUENOS AIRES", -58.23, -34.36},
     {"BOSTON", -71.04, 42.22},
     2,
     'P'},
    {"Tver 1900 LMT",
     {1900, 1, 1, 12 * 3600},
     2 * 3600 + 23 * 60 + 36,
     {"TVER", 35.54, 56.52},
     {"TVER", 35.54, 56.52},
     1,
     'K'},
};

TEST(Casting, BodiesAndCuspsAgreeWithSwissEphemeris) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CastRequest r;
    r.chartName = "TEST";
    r.moment = natal::UtOfLocal(c.local, c.offsetSeconds);
    r.offsetSeconds = c.offsetSeconds;
    r.birth = c.birth;
    r.residence = c.residence;
    r.houseSystem = c.houseSystem;
    const natal::CastResult cast = natal::Cast(r);
    ASSERT_TRUE(cast.ok) << cast.error;
    const natal::CastChart& chart = cast.chart;

    // The zone of the files is whole; with it the clock gives the same moment.
    EXPECT_EQ(natal::UtOfLocal(chart.clock, chart.zoneHours * 3600), r.moment);
    EXPECT_EQ(chart.zoneRounded, c.offsetSeconds % 3600 != 0);

    // Bodies as written in orgd.dta (4 decimals) against the library: 1″.
    const std::string orgd = natal::FormatOrgd(r, chart);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < orgd.size();) {
      const std::size_t end = orgd.find("\r\n", start);
      lines.push_back(orgd.substr(start, end - start));
      start = end + 2;
    }
    const int bodies[14] = {SE_PLUTO,     SE_NEPTUNE,   SE_URANUS,     SE_SATURN,    SE_JUPITER,
                            SE_MARS,      SE_VENUS,     SE_MERCURY,    SE_MOON,      SE_SUN,
                            SE_MEAN_NODE, SE_MEAN_APOG, SE_WHITE_MOON, SE_PROSERPINA};
    for (int k = 0; k < 14; ++k) {
      double x[6];
      char error[AS_MAXCH];
      ASSERT_GE(swe_calc_ut(chart.julianDay, bodies[k], SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0);
      double longitude = 0, motion = 0;
      ASSERT_EQ(std::sscanf(lines[1 + k].c_str(), "%lf %lf", &longitude, &motion), 2);
      EXPECT_LT(AngleDifference(longitude, x[0]) * 3600, 1.0) << "body " << k;
      EXPECT_NEAR(motion, x[3], 0.00006) << "body " << k;
    }

    // The chart program's angle from st.dta and the written clock time is the
    // library's sidereal time (0.1″ of time).
    const double universal = chart::UniversalTime(
        astro::HoursFromClock(std::stod(natal::ClockText(chart.clock.secondsOfDay))),
        chart.zoneHours);
    const double sidereal = swe_sidtime(chart.julianDay);
    EXPECT_LT(std::fabs(std::remainder(chart.siderealBase + universal - sidereal, 24.0)) * 3600,
              0.1);

    for (const bool local : {false, true}) {
      const ChartPlace& place = local ? c.residence : c.birth;
      const houses::CuspSet& cusps = local ? chart.localCusps : chart.natalCusps;
      const double lon = astro::DegreesFromDdMm(place.longitude);
      const double lat = astro::DegreesFromDdMm(place.latitude);
      // The house module at the library's sidereal angle: same numbers (1e-6°).
      houses::CuspSet expected{};
      const double armc = std::fmod(sidereal * 15 + lon + 360, 360.0);
      houses::ComputeHouses(
          armc / 57.29577951307874, lat / 57.29577951307874, c.houseSystem,
          astro::ChartObliquity(chart.clock.year, chart.clock.month, chart.clock.day),
          houses::kChartHouseConstants, expected);
      double swiss[13], ascmc[10];
      swe_houses(chart.julianDay, lat, lon, c.swissSystem, swiss, ascmc);
      for (int i = 1; i <= 12; ++i) {
        EXPECT_LT(AngleDifference(cusps[i], expected[i]), 1e-6)
            << "local " << local << " cusp " << i;
        // With the true obliquity of the date Koch agrees to 3″; the Placidus
        // iteration stops once its correction is below 0.008° (29″), so 1′ there.
        const double tolerance = c.houseSystem == 2 ? 1.0 : 0.05;
        EXPECT_LT(AngleDifference(cusps[i], swiss[i]) * 60, tolerance)
            << "local " << local << " cusp " << i;
      }
    }
  }
}

TEST(Casting, EachBodyIsLinkedToItsHouseAndTheHousesOfItsSigns) {
  astro::BodyPositions bodies{};
  for (auto& b : bodies) b.longitude = 200;  // all in house 7 below
  bodies[9].longitude = 15;                  // the Sun in house 1
  houses::CuspSet cusps{};
  for (int i = 1; i <= 12; ++i) cusps[i] = 10 + 30.0 * (i - 1);  // cusp 5 in Leo, 8 in Scorpio
  const natal::NphRows rows = natal::BodyHouseTable(bodies, cusps);
  EXPECT_EQ(rows[9][1], 1);  // stands in house 1
  EXPECT_EQ(rows[9][5], 1);  // rules Leo: cusp 5 at 130°
  EXPECT_EQ(rows[0][8], 1);  // Pluto rules Scorpio: cusp 8 at 220°
  EXPECT_EQ(rows[5][8], 1);  // and Mars beside it
  EXPECT_EQ(rows[0][7], 1);  // Pluto stands in house 7
  EXPECT_EQ(rows[9][7], 0);
  EXPECT_EQ(rows[12][1], 1);  // the south node at 20°
  EXPECT_EQ(rows[13][8], 1);
  EXPECT_EQ(rows[13][13], 8);
}

TEST(Casting, JulianCalendarDatesAndCivilMoments) {
  // 12 October 1917 old style is 25 October new style; 29.02.1900 exists only old style.
  const natal::CivilMoment g = natal::GregorianOfJulianCalendar(1917, 10, 12);
  EXPECT_EQ(g.year * 10000 + g.month * 100 + g.day, 19171025);
  EXPECT_TRUE(natal::ValidDate(1900, 2, 29, true));
  EXPECT_FALSE(natal::ValidDate(1900, 2, 29, false));
  EXPECT_FALSE(natal::ValidDate(1990, 2, 31, false));
  const natal::UtSeconds ut = natal::UtOfLocal({1972, 5, 17, 2 * 3600}, 3 * 3600);
  const natal::CivilMoment back = natal::LocalOfUt(ut, 0);
  EXPECT_EQ(back.day, 16);
  EXPECT_EQ(back.secondsOfDay, 23 * 3600);
  EXPECT_NEAR(natal::JulianDayOfUt(ut), 2441454.4583333, 1e-6);
}

}  // namespace

namespace {

// Without the ephemeris files nothing is cast: no fall-back to the library's
// analytical theory.
TEST(Casting, MissingEphemerisFilesStopTheCasting) {
  ASSERT_EQ(setenv("SE_EPHE_PATH", "/nonexistent-ephemeris", 1), 0);
  natal::CastRequest r;
  r.chartName = "TEST";
  r.moment = natal::UtOfLocal({1972, 5, 17, 7 * 3600}, 3 * 3600);
  r.birth = {"KIEV", 30.31, 50.27};
  r.residenceIsBirthPlace = true;
  const natal::CastResult cast = natal::Cast(r);
  EXPECT_FALSE(cast.ok);
  EXPECT_NE(cast.error.find("swe-basic-data"), std::string::npos) << cast.error;
  ASSERT_EQ(unsetenv("SE_EPHE_PATH"), 0);
  EXPECT_TRUE(natal::Cast(r).ok);
}

}  // namespace
