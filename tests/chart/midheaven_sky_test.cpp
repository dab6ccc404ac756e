// The midheaven correction against the sky (Swiss Ephemeris): after N and a typed
// degree the chart time shown must be a true culmination of that degree at the
// birth place, on the chart's date, and the bodies must stand where they are at
// that moment. Each case builds its own st.dta with the base that makes the
// chart's sidereal angle the true one at the chart moment.
//
// Tolerances: the time shown within 2 s of the true culmination (the sidereal
// rate is taken constant and the chart's obliquity formula is used for the RAMC of
// the degree; both together stay under half a second); the MC of the sky at the
// time shown within 0.01°; the bodies within what a linear motion over the shift
// allows over up to a day: 0.3° for the Moon (half a degree an hour was 1.4° off
// over a day), 0.002° for the Sun and Mars.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/chart_moment.h"
#include "astro/obliquity.h"
#include "astro/sexagesimal.h"
#include "chart/cast_houses.h"
#include "chart/chart_screen.h"
#include "formats/chart_files.h"
#include "platform/dos_file.h"
#include "tests/support/files.h"

namespace chart {
namespace {

using test_support::WriteFile;

double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double SkyMidheaven(double jdUt, double latitude, double longitude) {
  double cusps[13] = {};
  double ascmc[10] = {};
  swe_houses(jdUt, latitude, longitude, 'K', cusps, ascmc);
  return ascmc[1];
}

double SkyLongitude(double jdUt, int body, double* speed = nullptr) {
  double xx[6] = {};
  char error[256] = {};
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SPEED, xx, error), 0) << error;
  if (speed != nullptr) *speed = xx[3];
  return xx[0];
}

// The moment nearest to `jdUt` at which `midheaven` culminates (secant steps on
// the sky's own MC).
double TrueCulmination(double jdUt, double midheaven, double latitude, double longitude) {
  double a = jdUt;
  double fa = AngleDifference(SkyMidheaven(a, latitude, longitude), midheaven);
  double b = jdUt + 1e-3;
  for (int i = 0; i < 20; ++i) {
    const double fb = AngleDifference(SkyMidheaven(b, latitude, longitude), midheaven);
    if (std::fabs(fb) < 1e-9 || fb == fa) break;
    const double next = b - fb * (b - a) / (fb - fa);
    a = b;
    fa = fb;
    b = next;
  }
  return b;
}

double DegreesOf(double ddmm) {
  return astro::DegreesFromDdMm(ddmm);
}

class MidheavenSkyTest : public test_support::TempDirTest {
 protected:
  static void TearDownTestSuite() { swe_close(); }
};

struct SkyCase {
  const char* what;
  double latitude, longitude;  // DD.MM, north and east positive
  double zone;
  int year, month, day;
  double clock;        // H.MMSS
  double typed;        // degrees of the typed MC, or -1: see offsetHours
  double offsetHours;  // typed MC = the sky's MC this long after the chart moment
};

TEST_F(MidheavenSkyTest, TimeShownIsTheCulminationOnTheChartsDate) {
  const SkyCase cases[] = {
      {"Kyiv, the sample chart", 50.27, 30.31, 3, 1972, 5, 17, 7.45, 12.5, 0},
      {"Boston, west", 42.21, -71.04, -5, 1985, 7, 4, 14.20, 300, 0},
      {"Sydney, south-east, UT on the day before", -33.52, 151.13, 10, 1990, 1, 10, 7.45, 100, 0},
      {"Buenos Aires, south-west", -34.36, -58.22, -3, 2001, 11, 20, 18.00, 45.25, 0},
      {"past midnight forward", 50.27, 30.31, 3, 1972, 5, 17, 23.30, -1, 1.5},
      {"past midnight backward", 50.27, 30.31, 3, 1972, 5, 17, 0.30, -1, -2},
      {"Boston, a half day on", 42.21, -71.04, -5, 1985, 7, 4, 6.00, -1, 11},
  };
  for (const SkyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double latitude = DegreesOf(c.latitude);
    const double longitude = DegreesOf(c.longitude);
    const double clockHours = astro::HoursFromClock(c.clock);
    const double jd = swe_julday(c.year, c.month, c.day, clockHours - c.zone, SE_GREG_CAL);

    ChartState state;
    state.chart.birthPlace = "BIRTH";
    state.chart.houseSystem = 1;
    state.chart.obliquity = astro::ChartObliquity(c.year, c.month, c.day);
    const int bodies[][2] = {{8, SE_MOON}, {9, SE_SUN}, {5, SE_MARS}};
    for (const auto& [k, body] : bodies) {
      state.chart.longitudeAsRead[k] = SkyLongitude(jd, body, &state.chart.bodies[k].dailyMotion);
      state.chart.bodies[k].longitude = state.chart.longitudeAsRead[k];
    }
    const double universal = UniversalTime(clockHours, c.zone);
    const double base = std::fmod(swe_sidtime(jd) - universal + 48, 24);
    char text[256];
    std::snprintf(text, sizeof text, "%.9f\r\n", base);
    WriteFile("st.dta", text);
    std::snprintf(text, sizeof text, "BIRTH\r\n%7.2f%7.2f\r\n%4.0f\r\n", c.longitude, c.latitude,
                  std::nearbyint(c.longitude) + 0.0);
    WriteFile("geo.dta", text);

    double typed = c.typed;
    if (typed < 0) {
      typed = SkyMidheaven(jd + c.offsetHours / 24, latitude, longitude);
      typed = std::nearbyint(typed * 60) / 60;  // whole minutes, as typed
    }
    state.view.currentCusps[10] = typed;
    const HouseCast cast = CastHouses(state, "", c.zone, c.clock).value();
    MoveChartToCast(state.chart, cast);
    state.chart.natalCusps = cast.cusps;
    const double time = cast.chartTime;

    // The MC shown is the typed one.
    EXPECT_NEAR(AngleDifference(state.chart.natalCusps[10], typed), 0, 0.01);
    // The time shown, read back from the header's text, lies on the chart's date.
    const double shown = astro::HoursFromClock(dos::TextToReal(ChartTimeText(time)));
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 24);
    const double jdShown = swe_julday(c.year, c.month, c.day, shown - c.zone, SE_GREG_CAL);
    EXPECT_NEAR(AngleDifference(SkyMidheaven(jdShown, latitude, longitude), typed), 0, 0.01);
    const double jdTrue = TrueCulmination(jdShown, typed, latitude, longitude);
    EXPECT_NEAR((jdShown - jdTrue) * 86400, 0, 2) << "shown " << ChartTimeText(time);
    if (c.what == std::string("Kyiv, the sample chart")) {
      EXPECT_EQ(ChartTimeText(time).substr(0, 5), "10.03");  // 12°30' ♈ at 10:03:36
    }
    if (c.offsetHours != 0) {
      // Over midnight: the culmination of the next or the previous day, brought
      // onto the chart's date by one sidereal day.
      const double expected =
          clockHours + c.offsetHours +
          (c.offsetHours > 0 ? -kSiderealDayHours : kSiderealDayHours) *
              (clockHours + c.offsetHours > 24 || clockHours + c.offsetHours < 0);
      EXPECT_NEAR(shown, expected, 3.0 / 3600);
    }
    // Every body is where the sky has it at the time shown.
    EXPECT_NEAR(AngleDifference(state.chart.bodies[8].longitude, SkyLongitude(jdShown, SE_MOON)), 0,
                0.3);
    EXPECT_NEAR(AngleDifference(state.chart.bodies[9].longitude, SkyLongitude(jdShown, SE_SUN)), 0,
                0.002);
    EXPECT_NEAR(AngleDifference(state.chart.bodies[5].longitude, SkyLongitude(jdShown, SE_MARS)), 0,
                0.002);
  }
}

}  // namespace
}  // namespace chart
