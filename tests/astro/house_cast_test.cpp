// The chart program's house cast on plain numbers: no place file, no prompt.
#include "astro/house_cast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "astro/angles.h"
#include "astro/sexagesimal.h"

namespace chart {
namespace {

// Kiev, 12:30:45 in zone 3, Placidus, the sidereal base of the chart tests.
HouseCastQuery Kiev() {
  HouseCastQuery q;
  q.siderealBase = 6;
  q.longitude = 30.31;
  q.latitude = 50.27;
  q.clockTime = 12.3045;
  q.zone = 3;
  q.houseSystem = houses::kPlacidus;
  q.obliquity = 23.44 / houses::kChartHouseConstants.degreesPerRadian;
  return q;
}

TEST(HouseCast, APlaceKeepsTheChartTimeAndGivesTheUniversalTime) {
  const HouseCast cast = CastChartHouses(Kiev());
  EXPECT_EQ(cast.chartTime, 12.3045);
  EXPECT_NEAR(cast.universalTime, 9.5125, 1e-9);
  EXPECT_EQ(cast.hoursMoved, 0);
  EXPECT_EQ(cast.cusps[0], 0);
  // Opposite houses face each other.
  for (int h = 1; h <= 6; ++h) {
    EXPECT_NEAR(astro::Reduce360(cast.cusps[h + 6] - cast.cusps[h]), 180, 1e-9) << h;
  }
}

// For a given midheaven the cast culminates that degree: cusp 10 is the degree, the
// chart time is the clock time moved by hoursMoved on the chart's date, and the
// universal time stays that of the clock time asked for.
TEST(HouseCast, AGivenMidheavenCulminatesAndMovesTheClock) {
  for (const double midheaven : {0.0, 12.5, 95.25, 181.0, 359.5}) {
    HouseCastQuery q = Kiev();
    q.midheaven = midheaven;
    const HouseCast cast = CastChartHouses(q);
    EXPECT_NEAR(astro::Reduce360(cast.cusps[10] - midheaven + 180), 180, 1e-6) << midheaven;
    EXPECT_NEAR(cast.universalTime, 9.5125, 1e-9);
    const double clock = astro::HoursFromClock(cast.chartTime);
    EXPECT_GE(clock, 0);
    EXPECT_LE(clock, 24);
    EXPECT_NEAR(clock - 12.5125, cast.hoursMoved, 1.0 / 3600) << midheaven;
  }
}

TEST(HouseCast, MovingTheChartTakesEveryBodyFromItsLongitudeAsRead) {
  ChartRecord chart;
  chart.chartTime = 12.3045;
  chart.longitudeAsRead[astro::kChartMoon] = 359;
  chart.bodies[astro::kChartMoon] = {123, 13.2};  // shown elsewhere before the move
  chart.longitudeAsRead[astro::kChartSaturn] = 0.01;
  chart.bodies[astro::kChartSaturn] = {0.01, -0.24};  // retrograde
  HouseCast cast;
  cast.chartTime = 18.3045;
  cast.hoursMoved = 6;
  MoveChartToCast(chart, cast);
  EXPECT_EQ(chart.chartTime, 18.3045);
  EXPECT_NEAR(chart.bodies[astro::kChartMoon].longitude, 2.3, 1e-9);
  EXPECT_NEAR(chart.bodies[astro::kChartSaturn].longitude, 359.95, 1e-9);
  EXPECT_EQ(chart.bodies[astro::kChartMoon].dailyMotion, 13.2);
}

}  // namespace
}  // namespace chart
