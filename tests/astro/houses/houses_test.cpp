#include "astro/houses/houses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace houses {
namespace {

constexpr const HouseConstants& kChart = kChartHouseConstants;
constexpr const HouseConstants& kForecast = kForecastHouseConstants;

double Radians(double degrees, const HouseConstants& k = kChart) {
  return degrees / k.degreesPerRadian;
}
const double kEpsilon = Radians(23.44);

// Cusp k from a table holding cusps 1..6: cusps 7..12 are their opposites.
double FromSixCusps(const std::vector<double>& six, int house) {
  if (house <= 6) return six[house - 1];
  const double v = six[house - 7] + 180;
  return v >= 360 ? v - 360 : v;
}

CuspSet Cast(double thetaDegrees, double latitudeDegrees, int system,
             const HouseConstants& k = kChart, HouseReport* report = nullptr) {
  CuspSet cusps{};
  const HouseReport r = ComputeHouses(Radians(thetaDegrees, k), Radians(latitudeDegrees, k), system,
                                      kEpsilon, k, cusps);
  if (report) *report = r;
  return cusps;
}

// Worked examples with ε = 23.44°. Koch values are given to 0.01° (tolerance
// 0.006: half the last digit plus rounding); Placidus cusps settle only to within
// 0.008° of the fixed point (tolerance 0.015).
struct WorkedCase {
  double theta, latitude;
  std::vector<double> koch;  // cusps 1..6
  double placidus11, placidus12, placidus2, placidus3;
};
const WorkedCase kWorked[] = {
    {100, 55.75, {186.66, 215.06, 243.77, 279.19, 309.79, 338.12}, 135.88, 164.73, 210.39, 241.11},
    {200, -33.9, {301.73, 328.05, 354.78, 21.64, 62.99, 94.56}, 236.87, 271.19, 323.90, 350.08},
};

TEST(ComputeHouses, WorkedExamplesKochAndPlacidus) {
  for (const WorkedCase& c : kWorked) {
    SCOPED_TRACE(c.theta);
    const CuspSet koch = Cast(c.theta, c.latitude, kKoch);
    for (int h = 1; h <= 12; ++h) EXPECT_NEAR(koch[h], FromSixCusps(c.koch, h), 0.006) << h;

    const CuspSet placidus = Cast(c.theta, c.latitude, kPlacidus);
    const double expected[13] = {0,
                                 koch[1],
                                 c.placidus2,
                                 c.placidus3,
                                 koch[4],
                                 c.placidus11 - 180,
                                 c.placidus12 - 180,
                                 koch[7],
                                 c.placidus2 + 180,
                                 c.placidus3 + 180,
                                 koch[10],
                                 c.placidus11,
                                 c.placidus12};
    for (int h = 1; h <= 12; ++h) {
      const double e = expected[h] < 0 ? expected[h] + 360 : std::fmod(expected[h], 360);
      EXPECT_NEAR(placidus[h], e, 0.015) << h;
    }
    // Same ascendant and midheaven as Koch, exactly.
    EXPECT_EQ(placidus[1], koch[1]);
    EXPECT_EQ(placidus[10], koch[10]);
  }
}

TEST(ComputeHouses, EquatorAtThetaZeroUsesTheAscendantFallback) {
  const CuspSet c = Cast(0, 0, kKoch);
  EXPECT_DOUBLE_EQ(c[10], 0);
  EXPECT_DOUBLE_EQ(c[4], 180);
  EXPECT_NEAR(c[1], 90, 1e-9);
  EXPECT_NEAR(c[7], 270, 1e-9);
  EXPECT_NEAR(c[11], 32.2, 0.05);
}

TEST(ComputeHouses, OtherCodesKeepKochAndEntryZeroIsUntouched) {
  CuspSet koch{};
  KochCusps(Radians(100), Radians(55.75), kEpsilon, kChart, koch);
  for (int code : {0, 1, 9, -3}) {
    CuspSet c{};
    c[0] = 7.5;
    ComputeHouses(Radians(100), Radians(55.75), code, kEpsilon, kChart, c);
    EXPECT_EQ(c[0], 7.5);
    for (int h = 1; h <= 12; ++h) EXPECT_EQ(c[h], koch[h]) << "code " << code;
  }
}

TEST(EqualCusps, FromAscendantAndFromMidheaven) {
  CuspSet c{};
  c[1] = 350;
  c[10] = 100;
  CuspSet fromAsc{};
  EqualCusps(kEqualFromAscendant, c, fromAsc, kChart);
  const double asc[13] = {0, 350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320};
  for (int h = 1; h <= 12; ++h) EXPECT_DOUBLE_EQ(fromAsc[h], asc[h]) << h;

  EqualCusps(kEqualFromMidheaven, c, c, kChart);  // in place
  const double mc[13] = {0, 190, 220, 250, 280, 310, 340, 10, 40, 70, 100, 130, 160};
  for (int h = 1; h <= 12; ++h) EXPECT_DOUBLE_EQ(c[h], mc[h]) << h;
}

TEST(ComputeHouses, PlacidusPolarLimit) {
  HouseReport report;
  // 65.5°: real Placidus cusps (not 30° apart).
  CuspSet c = Cast(100, 65.5, kPlacidus, kChart, &report);
  EXPECT_FALSE(report.placidusDiverted);
  EXPECT_GT(std::fabs(c[11] - c[10] - 30), 1);
  EXPECT_GT(std::fabs(Cast(100, -65.5, kPlacidus)[11] - Cast(100, -65.5, kKoch)[11]), 0.5);

  // -66° itself is not beyond the limit.
  Cast(100, -66, kPlacidus, kChart, &report);
  EXPECT_FALSE(report.placidusDiverted);

  // 66.5° north and south: equal houses from the Koch ascendant.
  for (double latitude : {66.5, -66.5}) {
    const CuspSet koch = Cast(100, latitude, kKoch);
    c = Cast(100, latitude, kPlacidus, kChart, &report);
    EXPECT_TRUE(report.placidusDiverted);
    EXPECT_EQ(c[1], koch[1]);
    for (int h = 2; h <= 12; ++h) EXPECT_NEAR(c[h], std::fmod(koch[1] + 30 * (h - 1), 360), 1e-9);
  }
  // The forecast's 70° case: cusp 7 is the ascendant plus 180.
  c = Cast(100, 70, kPlacidus, kForecast);
  EXPECT_NEAR(c[7], std::fmod(c[1] + 180, 360), 1e-9);
}

// Beyond the polar circles, north and south and with both programs' constants,
// Placidus gives equal houses: from the midheaven where Koch found it circumpolar,
// from the ascendant elsewhere; no rising search is made, so none can fail, and the
// cusps follow each other 30° apart. 77°51' S is a residence in the Antarctic.
TEST(ComputeHouses, PlacidusBeyondThePolarCirclesGivesEqualHouses) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    for (const double latitude : {-(77 + 51 / 60.0), -70.0, 70.0, 80.0}) {
      int circumpolar = 0;
      for (int theta = 0; theta < 360; theta += 5) {
        SCOPED_TRACE(testing::Message() << latitude << "° theta " << theta);
        HouseReport koch;
        const CuspSet kochCusps = Cast(theta, latitude, kKoch, *k, &koch);
        HouseReport report;
        const CuspSet c = Cast(theta, latitude, kPlacidus, *k, &report);
        EXPECT_EQ(report.risingFailures, 0);
        EXPECT_TRUE(report.placidusDiverted);
        const int first = koch.circumpolarMidheaven ? 10 : 1;
        if (koch.circumpolarMidheaven) ++circumpolar;
        EXPECT_EQ(c[first], kochCusps[first]);
        for (int i = 1; i < 12; ++i) {
          const int house = (first + i - 1) % 12 + 1;
          EXPECT_NEAR(std::remainder(c[house] - c[first] - 30 * i, 360), 0, 1e-9) << house;
        }
      }
      if (std::fabs(latitude) > 67) {
        EXPECT_GT(circumpolar, 0) << latitude;
      }
    }
  }
}

// At theta 41°, latitude 56.3° the search for cusp 12 swings for ever between
// 120.798° and 120.810° with corrections of ±0.012°; the pass limit ends it there,
// not at the Koch cusp (122.56°). Reference worked independently: the two degrees
// of the swing, so 0.01 covers either.
TEST(PlacidusCusps, SearchThatNeverSettlesStopsNearTheCusp) {
  HouseReport report;
  const CuspSet c = Cast(41, 56.3, kPlacidus, kChart, &report);
  EXPECT_EQ(report.placidusUnsettled, 1);
  EXPECT_NEAR(c[12], 120.804, 0.01);
  EXPECT_NEAR(c[6], 300.804, 0.01);
  // The settled cusps are untouched by it.
  EXPECT_NEAR(c[11], 84.897, 0.01);
  EXPECT_NEAR(c[2], 165.575, 0.01);
  EXPECT_NEAR(c[3], 189.845, 0.01);
}

// The far north: Koch's house circles of the upper quadrant cross, and cusps
// 10..4 no longer follow each other round the zodiac (Murmansk: cusp 12 before
// cusp 11, cusp 3 before cusp 2). The whole set becomes equal houses from the Koch
// ascendant. RAMC, obliquity and the expected angles from Swiss Ephemeris, which
// gives the same ascendant and midheaven and also leaves Koch there.
struct FarNorthCase {
  const char* place;
  double ramc, latitude, obliquity;  // degrees
  double ascendant, midheaven;       // Koch's, degrees
};
const FarNorthCase kFarNorth[] = {
    {"Murmansk 15.01.1985 05:00 UT", 222.685150, 68.9792, 23.442632, 240.6562, 225.1506},
    {"Vorkuta 15.01.1985 04:30 UT", 246.132416, 67.4974, 23.442632, 253.3089, 247.9058},
};

TEST(ComputeHouses, KochOutOfZodiacOrderGivesEqualHousesFromItsAscendant) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    for (const FarNorthCase& c : kFarNorth) {
      SCOPED_TRACE(c.place);
      const double theta = Radians(c.ramc, *k);
      const double latitude = Radians(c.latitude, *k);
      const double obliquity = Radians(c.obliquity, *k);
      CuspSet koch{};
      const HouseReport raw = KochCusps(theta, latitude, obliquity, *k, koch);
      ASSERT_FALSE(raw.circumpolarMidheaven);
      EXPECT_FALSE(CuspsInZodiacOrder(koch));
      EXPECT_NEAR(koch[1], c.ascendant, 0.001);
      EXPECT_NEAR(koch[10], c.midheaven, 0.001);
      for (int code : {0, kKoch, 9}) {
        CuspSet cusps{};
        const HouseReport report = ComputeHouses(theta, latitude, code, obliquity, *k, cusps);
        EXPECT_TRUE(report.kochDisordered) << code;
        EXPECT_TRUE(CuspsInZodiacOrder(cusps)) << code;
        for (int h = 1; h <= 12; ++h)
          EXPECT_NEAR(std::remainder(cusps[h] - koch[1] - 30 * (h - 1), 360), 0, 1e-9) << h;
      }
      // The other systems are untouched by Koch's order; Placidus there gives way
      // by its own rule for the latitude (beyond ±66°).
      for (int code : {kPlacidus, kEqualFromAscendant, kEqualFromMidheaven}) {
        CuspSet cusps{};
        EXPECT_FALSE(ComputeHouses(theta, latitude, code, obliquity, *k, cusps).kochDisordered);
      }
    }
  }
}

// Wherever Koch stands, its cusps follow each other round the zodiac; below the
// polar circles the order never fails, so nothing changes there.
TEST(ComputeHouses, KochCuspsAlwaysFollowTheZodiac) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    for (int lat = -89; lat <= 89; ++lat) {
      for (int t = 0; t < 360; t += 3) {
        CuspSet c{};
        const HouseReport r =
            ComputeHouses(Radians(t, *k), Radians(lat, *k), kKoch, kEpsilon, *k, c);
        ASSERT_TRUE(CuspsInZodiacOrder(c)) << lat << " " << t;
        if (std::abs(lat) < 66) {
          ASSERT_FALSE(r.kochDisordered) << lat << " " << t;
        }
      }
    }
  }
  CuspSet crossed{};
  for (int h = 1; h <= 12; ++h) crossed[h] = std::fmod(30.0 * h + 90, 360);
  EXPECT_TRUE(CuspsInZodiacOrder(crossed));
  std::swap(crossed[2], crossed[3]);
  EXPECT_FALSE(CuspsInZodiacOrder(crossed));
}

TEST(KochCusps, CircumpolarMidheavenGivesEqualHousesFromMc) {
  CuspSet c{};
  const HouseReport report = KochCusps(Radians(100), Radians(80), kEpsilon, kChart, c);
  EXPECT_TRUE(report.circumpolarMidheaven);
  for (int h = 1; h <= 12; ++h) {
    const double expected = std::fmod(c[10] + 30 * ((h + 2) % 12), 360);
    EXPECT_NEAR(c[h], expected, 1e-9) << h;
  }
}

TEST(EclipticToRightAscension, QuadrantsAndRightAngles) {
  EXPECT_EQ(EclipticToRightAscension(0, kEpsilon, kChart), 0);
  EXPECT_EQ(EclipticToRightAscension(kChart.pi, kEpsilon, kChart), kChart.pi);
  const double r = EclipticToRightAscension(kChart.pi + 0.001, kEpsilon, kChart);
  EXPECT_GT(r, kChart.pi);
  EXPECT_LT(r, 2 * kChart.pi);
  // Near (not at) 0 and π/2 the chart computes; the forecast returns x unchanged.
  for (double x : {0.000004, kForecast.pi / 2 + 0.000004, 2 * kForecast.pi - 0.000004}) {
    EXPECT_EQ(EclipticToRightAscension(x, kEpsilon, kForecast), x);
  }
  EXPECT_NE(EclipticToRightAscension(0.000004, kEpsilon, kChart), 0.000004);
  EXPECT_NE(EclipticToRightAscension(0.00001, kEpsilon, kForecast), 0.00001);
}

TEST(ForecastConstants, MidheavenSnapAndExactly360) {
  CuspSet c{};
  const double nearFull = 2 * kForecast.pi - 0.000004;
  KochCusps(nearFull, Radians(50, kForecast), kEpsilon, kForecast, c);
  EXPECT_EQ(c[10], 360);
  EXPECT_EQ(c[4], 180);
  KochCusps(2 * kChart.pi - 0.000004, Radians(50), kEpsilon, kChart, c);
  EXPECT_LT(c[10], 360);

  // A sum of exactly 360 stays 360 in the forecast and becomes 0 in the chart.
  CuspSet source{};
  source[1] = 180;
  CuspSet forecast{};
  CuspSet chart{};
  EqualCusps(kEqualFromAscendant, source, forecast, kForecast);
  EqualCusps(kEqualFromAscendant, source, chart, kChart);
  EXPECT_EQ(forecast[7], 360);
  EXPECT_EQ(chart[7], 0);
}

// A progressed midheaven of exactly 180 deg: the right ascension comes back as the
// half circle itself, and the houses must not turn over to a midheaven of 0.
TEST(ForecastConstants, MidheavenAtTheHalfCircleStays180) {
  for (double mc : {180.0, 180.0 + 0.0002, 180.0 - 0.0002}) {
    const double theta =
        EclipticToRightAscension(mc / kForecast.degreesPerRadian, kEpsilon, kForecast);
    CuspSet c{};
    KochCusps(theta, Radians(55.75, kForecast), kEpsilon, kForecast, c);
    EXPECT_NEAR(c[10], mc, 0.001) << mc;
    EXPECT_NEAR(std::fmod(c[4] - c[10] + 360, 360), 180, 1e-9) << mc;
    EXPECT_GT(c[1], 180) << mc;  // the ascendant follows the MC
  }
}

TEST(RisingSiderealAngle, FailedSearchIsReportedAndScratchDependsOnConstants) {
  // 80° north: the solstice degree never rises (D − B² < 0).
  const double latitude = Radians(80);
  CuspSet chartScratch{};
  const RisingResult chart = RisingSiderealAngle(90, latitude, kEpsilon, kChart, chartScratch);
  EXPECT_FALSE(chart.found);
  EXPECT_TRUE(std::isfinite(chart.siderealAngle));
  for (int h = 1; h <= 12; ++h)
    EXPECT_NEAR(chartScratch[h], std::fmod(chartScratch[10] + 30 * ((h + 2) % 12), 360), 1e-9);

  CuspSet forecastScratch{};
  const RisingResult forecast =
      RisingSiderealAngle(90, Radians(80, kForecast), kEpsilon, kForecast, forecastScratch);
  EXPECT_FALSE(forecast.found);
  CuspSet koch{};
  KochCusps(forecast.siderealAngle, Radians(80, kForecast), kEpsilon, kForecast, koch);
  EXPECT_EQ(forecastScratch, koch);
}

TEST(RisingSiderealAngle, DegreesAtTheEquinoxes) {
  CuspSet scratch{};
  const double latitude = Radians(55.75);
  // No wrap-around at 0/360: the angle found for 0.001° has its ascendant just
  // above 0°, the one for 359.995° just below 360°.
  const RisingResult small = RisingSiderealAngle(0.001, latitude, kEpsilon, kChart, scratch);
  ASSERT_TRUE(small.found);
  EXPECT_LT(scratch[1], 0.011);
  const RisingResult large = RisingSiderealAngle(359.995, latitude, kEpsilon, kChart, scratch);
  ASSERT_TRUE(large.found);
  EXPECT_GT(scratch[1], 359.985);
  EXPECT_GT(std::fabs(small.siderealAngle - large.siderealAngle), 1e-6);

  // tan L = 0: 0° rises at RAMC 3π/2, 180° at π/2.
  EXPECT_NEAR(RisingSiderealAngle(0, latitude, kEpsilon, kChart, scratch).siderealAngle,
              1.5 * kChart.pi, 1e-9);
  const RisingResult libra = RisingSiderealAngle(180, latitude, kEpsilon, kChart, scratch);
  EXPECT_TRUE(libra.found);
  EXPECT_NEAR(libra.siderealAngle, kChart.pi / 2, 1e-6);
}

// Every input on a grid gives finite cusps in [0, 360] and returns.
TEST(ComputeHouses, SweepGivesFiniteCuspsForBothPrograms) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    std::vector<double> thetas;
    for (int t = 0; t <= 360; t += 5) thetas.push_back(Radians(t, *k));
    for (double exact : {0.0, 0.5, 1.0, 1.5, 2.0}) thetas.push_back(exact * k->pi);
    for (double theta : thetas) {
      for (int lat = -89; lat <= 89; ++lat) {
        for (int system = 1; system <= 4; ++system) {
          CuspSet c{};
          const HouseReport r = ComputeHouses(theta, Radians(lat, *k), system, kEpsilon, *k, c);
          EXPECT_EQ(r.placidusUnsettled, 0);
          for (int h = 1; h <= 12; ++h) {
            ASSERT_TRUE(std::isfinite(c[h]) && c[h] >= 0 && c[h] <= 360)
                << "theta " << theta << " lat " << lat << " system " << system << " cusp " << h
                << " = " << c[h];
          }
        }
      }
    }
  }
}

// Inputs no chart brings but a hand-edited place file can: the poles, latitudes and
// angles far outside their circles. Every cusp is still a finite longitude.
TEST(ComputeHouses, OutlandishInputsGiveFiniteCusps) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    const double pi = k->pi;
    for (double theta : {0.0, pi / 2, pi, 2 * pi, -pi, -2 * pi, 1e6, -1e6, 1e17}) {
      for (double latitude : {90.0, -90.0, 66.56, -66.56, 1e6, -1e6, 1e-300}) {
        for (int system = 0; system <= 5; ++system) {
          CuspSet c{};
          ComputeHouses(theta, Radians(latitude, *k), system, kEpsilon, *k, c);
          for (int h = 1; h <= 12; ++h) {
            ASSERT_TRUE(std::isfinite(c[h]) && c[h] >= 0 && c[h] <= 360)
                << "theta " << theta << " lat " << latitude << " system " << system << " cusp " << h
                << " = " << c[h];
          }
        }
      }
    }
  }
}

// The rising search tests only ascendants: KochAscendant must be KochCusps' cusp 1
// to the last bit, for both programs' constants, at the equator, near the poles
// (circumpolar MC: equal houses from the MC) and on the right angles.
TEST(KochAscendant, IsTheAscendantOfTheKochCusps) {
  for (const HouseConstants* k : {&kChart, &kForecast}) {
    for (const double latitude : {-80.0, -66.5, -34.0, 0.0, 12.25, 50.45, 66.0, 77.85}) {
      const double phi = Radians(latitude, *k);
      const HouseAngles angles = MakeHouseAngles(kEpsilon, phi);
      for (int step = 0; step <= 720; ++step) {
        const double theta = step * k->pi / 360;
        CuspSet cusps{};
        KochCusps(theta, phi, kEpsilon, *k, cusps);
        ASSERT_EQ(KochAscendant(theta, phi, angles, *k), cusps[1])
            << "theta " << theta << " latitude " << latitude;
      }
    }
  }
}

}  // namespace
}  // namespace houses
