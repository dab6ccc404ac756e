// The local chart of a place typed at the L key, west or south of Greenwich and the
// equator, against the sky (Swiss Ephemeris, Koch houses at the chart moment): the
// place is typed with its signs, stored in geo.dta, and its cusps agree to 3″ (the
// true obliquity of the chart's date, Koch's arithmetic).
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/chart_moment.h"
#include "astro/sexagesimal.h"
#include "chart/chart_program.h"
#include "formats/geo_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

class LocalChartSkyTest : public chart_test::ChartDirTest {
 protected:
  void TearDown() override {
    kbd::ScriptClear();
    if (gfx::GraphicsActive()) gfx::CloseGraph();
    ChartDirTest::TearDown();
  }
  static void TearDownTestSuite() { swe_close(); }
};

TEST_F(LocalChartSkyTest, WesternAndSouthernPlacesAgreeWithTheSky) {
  const struct {
    const char* name;
    const char* latitude;   // as typed, DD.MM
    const char* longitude;  // as typed
    const char* record;     // the numbers line geo.dta gets
  } places[] = {
      {"BOSTON", "42.21", "-71.04", " -71.04  42.21"},
      {"BUENOS-AIRES", "-34.36", "-58.22", " -58.22 -34.36"},
      {"CAPETOWN", "-33.55", "18.25", "  18.25 -33.55"},
  };
  // The sample chart of the fixture: 21.03.1995 12:30:45, zone 3, Koch. Its st.dta
  // holds the base that makes the chart's sidereal angle the sky's at that moment.
  const double clock = astro::HoursFromClock(12.3045);
  const double jd = swe_julday(1995, 3, 21, clock - 3, SE_GREG_CAL);
  char base[64];
  std::snprintf(base, sizeof base, "%.9f\r\n",
                std::fmod(swe_sidtime(jd) - chart::UniversalTime(clock, 3) + 48, 24));
  chart_test::WriteFile("st.dta", base);

  chart::ChartState state;
  kbd::ScriptClear();
  chart::LoadChartData(state);
  ASSERT_TRUE(chart::StartChartScreen(state));
  std::string geo = chart_test::ReadFile("geo.dta");
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    // L asks for a place in local mode; the first L shows the file's local chart.
    if (state.view.mode == chart::ChartMode::kNatal) chart::HandleChartKey(state, 'L');
    kbd::ScriptText(p.name);
    kbd::ScriptKeys({kbd::kEnter});
    kbd::ScriptText(p.latitude);  // five characters besides the sign end each entry
    kbd::ScriptText(p.longitude);
    chart::HandleChartKey(state, 'L');
    EXPECT_EQ(kbd::ScriptRemaining(), 0);
    geo += std::string(p.name) + "\r\n" + p.record + "\r\n";
    EXPECT_EQ(chart_test::ReadFile("geo.dta").substr(0, geo.size()), geo);
    geo = chart_test::ReadFile("geo.dta");

    double cusps[13] = {};
    double ascmc[10] = {};
    swe_houses(jd, astro::DegreesFromDdMm(std::stod(p.latitude)),
               astro::DegreesFromDdMm(std::stod(p.longitude)), 'K', cusps, ascmc);
    for (int h = 1; h <= 12; ++h) {
      EXPECT_NEAR(AngleDifference(state.chart.localCusps[h], cusps[h]), 0, 0.05 / 60)
          << "cusp " << h;
    }
    EXPECT_EQ(state.view.currentCusps, state.chart.localCusps);
  }
}

}  // namespace
