// The forecast program's house cusps: the worked examples of the house systems with
// the forecast constants, the rates, and the two messages it gives back.
#include "astro/forecast_houses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/progressions.h"
#include "forecast/period_chart.h"
#include "platform/cp866.h"
#include "tests/forecast/temp_dir.h"

namespace forecast {
namespace {

constexpr double kEpsilon = 23.44 / kRho;

double Radians(double degrees) {
  return degrees / kRho;
}

// Signed difference a − b of two longitudes, in (−180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct CuspCase {
  const char* what;
  int houseSystem;
  double midheaven, ascendant, latitude;  // degrees
  double cusp[13];                        // 1..12
  double tolerance;
};

// The worked examples are the RAMC 100° and 200° charts (MC 99.18946523° and
// 201.63860817° with ε = 23.44°), given to 0.01°; Placidus adds its 0.008° iteration.
const CuspCase kCusps[] = {
    {"Koch 55.75 N",
     1,
     99.18946523,
     0,
     55.75,
     {0, 186.66, 215.06, 243.77, 279.19, 309.79, 338.12, 6.66, 35.06, 63.77, 99.19, 129.79, 158.12},
     0.01},
    {"Placidus 55.75 N",
     2,
     99.18946523,
     0,
     55.75,
     {0, 186.66, 210.39, 241.11, 279.19, 315.88, 344.73, 6.66, 30.39, 61.11, 99.19, 135.88, 164.73},
     0.02},
    {"Koch 33.9 S",
     1,
     201.63860817,
     0,
     -33.9,
     {0, 301.73, 328.05, 354.78, 21.64, 62.99, 94.56, 121.73, 148.05, 174.78, 201.64, 242.99,
      274.56},
     0.01},
    {"Placidus 33.9 S",
     2,
     201.63860817,
     0,
     -33.9,
     {0, 301.73, 323.90, 350.08, 21.64, 56.87, 91.19, 121.73, 143.90, 170.08, 201.64, 236.87,
      271.19},
     0.02},
    // A code of 0 or below counts as Koch.
    {"code 0",
     0,
     99.18946523,
     0,
     55.75,
     {0, 186.66, 215.06, 243.77, 279.19, 309.79, 338.12, 6.66, 35.06, 63.77, 99.19, 129.79, 158.12},
     0.01},
    {"code -1",
     -1,
     99.18946523,
     0,
     55.75,
     {0, 186.66, 215.06, 243.77, 279.19, 309.79, 338.12, 6.66, 35.06, 63.77, 99.19, 129.79, 158.12},
     0.01},
    // Equal houses from the progressed ascendant, whatever the midheaven.
    {"equal from ASC 350",
     3,
     99.18946523,
     350,
     55.75,
     {0, 350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320},
     1e-9},
    // A sum of exactly 360 stays 360.
    {"equal from ASC 90",
     3,
     12.5,
     90,
     55.75,
     {0, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360, 30, 60},
     1e-9},
    // The midheaven goes to a RAMC and back: 1e-6.
    {"equal from MC 100",
     4,
     100,
     0,
     55.75,
     {0, 190, 220, 250, 280, 310, 340, 10, 40, 70, 100, 130, 160},
     1e-6},
};

TEST(ForecastHouseCusps, WorkedExamples) {
  for (const CuspCase& c : kCusps) {
    SCOPED_TRACE(c.what);
    houses::CuspSet cusps{};
    EXPECT_EQ(ForecastHouseCusps(c.midheaven, c.ascendant, Radians(c.latitude), kEpsilon,
                                 c.houseSystem, cusps)
                  .risingFailures,
              0);
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_NEAR(cusps[i], c.cusp[i], c.tolerance) << i;
  }
}

// North and south alike, as in the chart program.
TEST(ForecastHouseCusps, PlacidusGivesWayToEqualHousesBeyondThePolarCircles) {
  const double midheaven = 99.18946523;
  for (const double latitude : {66.5, 70.0, -66.5, -70.0}) {
    SCOPED_TRACE(latitude);
    houses::CuspSet koch{};
    houses::CuspSet placidus{};
    ForecastHouseCusps(midheaven, 0, Radians(latitude), kEpsilon, 1, koch);
    ForecastHouseCusps(midheaven, 0, Radians(latitude), kEpsilon, 2, placidus);
    EXPECT_DOUBLE_EQ(placidus[1], koch[1]);
    EXPECT_NEAR(AngleDifference(placidus[7], placidus[1]), 180, 1e-9);
    for (std::size_t i = 2; i <= 12; ++i) {
      EXPECT_NEAR(AngleDifference(placidus[i], placidus[1] + 30.0 * static_cast<double>(i - 1)), 0,
                  1e-9)
          << i;
    }
  }
  // Just inside the limits the cusps are Placidus', not 30° apart.
  for (const double latitude : {65.5, -65.5}) {
    houses::CuspSet cusps{};
    ForecastHouseCusps(midheaven, 0, Radians(latitude), kEpsilon, 2, cusps);
    EXPECT_GT(std::fabs(AngleDifference(cusps[2], cusps[1] + 30)), 1) << latitude;
  }
}

NatalChart Natal(float midheaven, float ascendant, float latitude) {
  NatalChart natal;
  natal.day = 21;
  natal.month = 3;
  natal.year = 1985;
  natal.residenceLatitude = latitude;
  natal.natalCusp[10] = midheaven;
  natal.natalCusp[1] = ascendant;
  return natal;
}

TEST(ProgressedHouses, RatesPerDegreeOfTheStartingPoint) {
  struct Case {
    const char* what;
    int houseSystem;
    float midheaven, ascendant;
    double elapsed;
    float cusp10, cusp1;   // degrees, 1e-4 (single precision)
    double rate10, rate1;  // degrees per degree, 1e-3
  };
  const Case kCases[] = {
      // Koch at 55.75° N: the midheaven moves a degree, the ascendant faster.
      {"Koch", 1, 99.19f, 0, 365, 100.19f, -1, 1, -1},
      // Equal houses: every cusp by the degree of its starting point, across 0° too.
      {"equal from MC", 4, 358.5f, 0, 365, 359.5f, 89.5f, 1, 1},
      {"equal from ASC", 3, 0, 358.5f, 365, 269.5f, 359.5f, 1, 1},
      // Before birth the midheaven goes back, below 0° into the circle again.
      {"equal from MC, before birth", 4, 0.5f, 0, -365, 359.5f, 89.5f, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const NatalChart natal = Natal(c.midheaven, c.ascendant, 55.75f);
    const ForecastCusps h = ProgressedHouses(natal, c.elapsed, 365.0f, c.houseSystem);
    EXPECT_NEAR(h.cusp[10], c.cusp10, 1e-4);
    if (c.cusp1 >= 0) {
      EXPECT_NEAR(h.cusp[1], c.cusp1, 1e-4);
    }
    EXPECT_NEAR(h.cuspRate[10], c.rate10, 1e-3);
    EXPECT_NEAR(h.cuspRate[4], c.rate10, 1e-3);
    if (c.rate1 >= 0) {
      EXPECT_NEAR(h.cuspRate[1], c.rate1, 1e-3);
    }
    for (std::size_t i = 1; i <= 6; ++i) {
      EXPECT_GT(h.cuspRate[i], 0) << i;
      EXPECT_EQ(h.cuspRate[i + 6], h.cuspRate[i]) << i;
    }
  }
}

// A residence in Murmansk (68°59' N) with the progressed midheaven at 225.15°, where
// Koch's cusps cross: the period's houses are equal houses from the Koch ascendant
// (240.66°, as Swiss Ephemeris has it there), and the chart page says so. Placidus
// gives way there for the latitude; in Moscow Koch stands.
TEST(ProgressedHouses, FarNorthGivesEqualHousesAndSaysSo) {
  struct Case {
    int houseSystem;
    float latitude;
    bool fallback;
  };
  const Case kCases[] = {
      {1, 68.98f, true}, {2, 68.98f, true}, {1, 55.75f, false}, {3, 68.98f, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.houseSystem << " " << c.latitude);
    const ForecastCusps h =
        ProgressedHouses(Natal(224.15f, 0, c.latitude), 365, 365.0f, c.houseSystem);
    EXPECT_EQ(h.equalFallback, c.fallback);
    if (!c.fallback) continue;
    // The rates compare equal houses with equal houses a degree of midheaven on
    // (cusp 10 of equal houses is no midheaven): one rate for every cusp, small.
    for (std::size_t i = 1; i <= 12; ++i) {
      EXPECT_NEAR(h.cuspRate[i], h.cuspRate[1], 1e-4) << i;
      EXPECT_LT(h.cuspRate[i], 2) << i;
    }
    if (c.houseSystem != 1) continue;
    EXPECT_NEAR(h.cusp[1], 240.66, 0.02);
    for (std::size_t i = 2; i <= 12; ++i) {
      EXPECT_NEAR(AngleDifference(h.cusp[i], h.cusp[i - 1] + 30), 0, 1e-3) << i;
    }
  }
}

TEST(ForecastHouseSystem, CodeAboveFourEndsTheProgramWithNothingComputed) {
  forecast_test::TempDir dir;
  forecast_test::WriteFile("HSYSTEM.DTA", "5\r\n");
  const NatalChart natal = Natal(99.19f, 186.66f, 55.75f);
  const CalendarDate period = Date(21, 3, 1995);
  const PeriodChart refused = ComputePeriodChart(natal, period, 1);
  EXPECT_TRUE(refused.endProgram);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"NHS>4"});
  EXPECT_EQ(refused.chart.cusp, ProgressedChart{}.cusp);
  // The direct directions need no house system and go on.
  const PeriodChart directed = ComputePeriodChart(natal, period, 3);
  EXPECT_FALSE(directed.endProgram);
  EXPECT_TRUE(directed.messages.empty());
}

TEST(ForecastHouseSystem, OneMessagePerFailedRisingSearch) {
  EXPECT_EQ(RisingFailureMessages(2),
            std::vector<std::string>(2, dos::Cp866("ОШИБКА MC FROM ASC").str()));
  EXPECT_TRUE(RisingFailureMessages(0).empty());

  // Placidus far south (down to a residence at 77°51' S) gives way to equal houses
  // from the ascendant like the far north: every degree it computes rises, nothing
  // is shown, and the cusps follow each other 30° apart.
  forecast_test::TempDir dir;
  forecast_test::WriteFile("HSYSTEM.DTA", "2\r\n");
  const CalendarDate period = Date(21, 3, 1995);
  for (const float latitude : {-70.0f, -(77 + 51 / 60.0f), 55.75f}) {
    SCOPED_TRACE(latitude);
    const PeriodChart chart = ComputePeriodChart(Natal(10, 100, latitude), period, 1);
    EXPECT_TRUE(chart.messages.empty());
    EXPECT_EQ(chart.chart.cusp,
              ComputeForecastChart(Natal(10, 100, latitude), period, 1, 2).chart.cusp);
    if (latitude > 0) continue;
    for (std::size_t i = 2; i <= 12; ++i) {
      EXPECT_NEAR(AngleDifference(chart.chart.cusp[i],
                                  chart.chart.cusp[1] + 30.0f * static_cast<float>(i - 1)),
                  0, 1e-3)
          << i;
    }
  }
}

}  // namespace
}  // namespace forecast
