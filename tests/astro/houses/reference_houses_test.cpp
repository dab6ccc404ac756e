// Koch and Placidus against the field's reference library: swe_houses_armc over a
// table of latitudes and sidereal angles (RAMC), both programs' constants.
//
// Tolerance: Koch is closed-form and agrees to 1e-6°. Placidus stops its fixed-point
// search once a correction is below 0.008° and keeps the trial degree before that
// correction; the search converges only linearly, so the cusp can still be more than
// the last correction away (0.0134° at most over this table): 0.02°. The angles
// (ASC, MC) are Koch's in both systems. The table stops at ±60°, short of the polar
// circles where Placidus gives way to equal houses.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "astro/houses/houses.h"

namespace houses {
namespace {

constexpr double kObliquityDegrees = 23.4392911;

double Gap(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return std::fabs(d);
}

void CompareWithReference(const HouseConstants& k, int system, char swissSystem, double tolerance) {
  const double obliquity = kObliquityDegrees / k.degreesPerRadian;
  for (const double latitude :
       {-60.0, -45.0, -33.9, -10.0, 0.5, 10.0, 23.4, 40.0, 51.5, 55.75, 60.0}) {
    for (double ramc = 5.0; ramc < 360.0; ramc += 25.0) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", RAMC " << ramc);
      CuspSet cusps{};
      const HouseReport report = ComputeHouses(
          ramc / k.degreesPerRadian, latitude / k.degreesPerRadian, system, obliquity, k, cusps);
      ASSERT_FALSE(report.circumpolarMidheaven);
      ASSERT_FALSE(report.placidusDiverted);
      ASSERT_EQ(report.risingFailures, 0);
      double swiss[13] = {};
      double ascmc[10] = {};
      ASSERT_EQ(swe_houses_armc(ramc, latitude, kObliquityDegrees, swissSystem, swiss, ascmc), 0);
      for (int i = 1; i <= 12; ++i) {
        EXPECT_LE(Gap(cusps[i], swiss[i]), tolerance)
            << "cusp " << i << ": " << cusps[i] << " against " << swiss[i];
      }
    }
  }
}

TEST(ReferenceHouses, KochAgreesWithSwissEphemeris) {
  CompareWithReference(kChartHouseConstants, kKoch, 'K', 1e-6);
  CompareWithReference(kForecastHouseConstants, kKoch, 'K', 1e-6);
}

TEST(ReferenceHouses, PlacidusAgreesWithSwissEphemeris) {
  CompareWithReference(kChartHouseConstants, kPlacidus, 'P', 0.02);
  CompareWithReference(kForecastHouseConstants, kPlacidus, 'P', 0.02);
}

}  // namespace
}  // namespace houses
