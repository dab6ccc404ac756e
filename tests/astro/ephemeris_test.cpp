#include "astro/ephemeris/ephemeris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.h"

namespace forecast {
namespace {

constexpr double kT0 = 2415020.0;  // 1900 January 0.5, T = 0

TEST(EphemerisTest, ConstantsOfTheProgram) {
  EXPECT_EQ(kPi, 3.1415926536);
  EXPECT_DOUBLE_EQ(kRho, 57.29577951289617);
  // 360·(x/360 − floor(x/360)) rounds a little off whole results.
  EXPECT_NEAR(astro::TurnFraction360(-30), 330, 1e-12);
  EXPECT_NEAR(astro::TurnFraction360(725), 5, 1e-12);
  EXPECT_EQ(astro::TurnFraction360(0), 0);
  EXPECT_EQ(astro::TurnFraction360(360), 0);
}

// The worked values at T = 0: every polynomial reduces to its constant term.
TEST(EphemerisTest, ValuesAtTheEpoch) {
  const SolarPosition sun = ComputeSun(0);
  EXPECT_NEAR(sun.meanLongitude, 279.69668, 1e-9);
  EXPECT_NEAR(sun.meanAnomaly, 358.47583, 1e-9);
  const double m = 358.47583 / kRho;
  const double eq = 1.91946 * std::sin(m) + 0.020094 * std::sin(2 * m) + 0.000293 * std::sin(3 * m);
  EXPECT_NEAR(sun.longitude, 279.69668 + eq, 1e-9);
  EXPECT_NEAR(sun.trueAnomaly, 358.47583 + eq, 1e-9);

  const PositionSet pos = ComputePositionsAt(kT0, 1900);
  EXPECT_NEAR(pos.moonNode, 259.183275, 1e-9);
  EXPECT_NEAR(pos.siderealTime0h, 6.646065552, 1e-9);
  EXPECT_EQ(pos.longitude[kSun], sun.longitude);
}

TEST(EphemerisTest, SiderealTimeIsNegativeBefore1900) {
  // Before the epoch the revolution count is negative, and so is its fraction.
  const PositionSet before = ComputePositions(1890, 1, 1);
  EXPECT_LT(before.siderealTime0h, 0);
  EXPECT_GT(before.siderealTime0h, -24);
  const PositionSet after = ComputePositions(1990, 1, 1);
  EXPECT_GE(after.siderealTime0h, 0);
  EXPECT_LT(after.siderealTime0h, 24);
}

TEST(EphemerisTest, PlutoOnItsOwnEpoch) {
  const PlutoOrbit orbit = PlutoMeanOrbit(2437200.5);
  EXPECT_NEAR(orbit.L, 181.64632, 1e-9);
  EXPECT_NEAR(orbit.M, 317.48608, 1e-9);
  // Further on, the mean longitude runs on unreduced and M = L − 224.16024 needs no turn.
  const PlutoOrbit later = PlutoMeanOrbit(2437200.5 + 365.25 * 247.686 * 0.4);
  EXPECT_NEAR(later.L, 181.64632 + 144, 1e-7);
  EXPECT_NEAR(later.M, 317.48608 + 144 - 360, 1e-7);
}

TEST(EphemerisTest, PlutoDecadeCorrection) {
  struct Case {
    int year;
    double degrees;
  };
  const Case kCases[] = {
      {1985, 0.2475},  // 13.1′ + 5·(16.6′ − 13.1′)/10
      {1900, -66.65 / 60},
      {1909, (-66.65 + 9 * (-56.55 + 66.65) / 10) / 60},
      {1995, (16.6 + 5 * (17.85 - 16.6) / 10) / 60},
      {1999, (16.6 + 9 * 1.25 / 10) / 60},
      {2000, 0.2975},
      {2003, 0.2975},
      {2050, 0.2975},
      {2099, 0.2975},
      {1899, 0},  // before the table: no correction
  };
  for (const Case& c : kCases)
    EXPECT_NEAR(PlutoDecadeCorrection(c.year), c.degrees, 1e-12) << c.year;

  // The correction is added to Pluto's longitude and to nothing else.
  const double jd = JulianDay(1985, 6, 15);
  const PositionSet with = ComputePositionsAt(jd, 1985);
  const PositionSet without = ComputePositionsAt(jd, 1899);
  EXPECT_NEAR(with.longitude[kPluto] - without.longitude[kPluto], 0.2475, 1e-9);
  for (int k = kMercury; k <= kMoon; ++k) {
    if (k != kPluto) {
      EXPECT_EQ(with.longitude[k], without.longitude[k]) << k;
    }
  }
  EXPECT_EQ(with.plutoDecade.k, 8);
  EXPECT_EQ(with.plutoDecade.u, 5);
}

// Values of the theory at six dates, as a second transcription of the same formulas
// in Python computes them (ephemeris_transcription.py, which prints this table and,
// as the test ephemeris_transcription, checks it). The theory itself is checked
// against Swiss Ephemeris in reference_test.cpp; this table pins its digits.
// Tolerance 1e-8°: the two transcriptions differ only in the order of rounding
// (at most 1e-9°), while any changed step, constant or series term moves a
// longitude by far more.
TEST(EphemerisTest, AgreesWithTheRecordedValues) {
  struct Case {
    int year, month, day;
    double longitude[10];  // Mercury .. Moon, by PlanetNumber
    double node, siderealTime;
  };
  const Case kCases[] = {
      {1900,
       1,
       1,
       {258.9998491647, 306.3783621493, 283.8758634885, 241.1423693442, 267.7107870706,
        250.1466575744, 85.2102893003, 75.2515668785, 280.1542146444, 272.4297725952},
       259.1567980390,
       6.6789204632},
      {1985,
       6,
       15,
       {92.8128688209, 38.1198614736, 93.7114766630, 316.8037314325, 232.7460841928, 255.6539413488,
        272.4805758184, 212.0805981103, 83.8545313316, 44.7022025525},
       46.4134567743,
       17.5482048960},
      {2003,
       1,
       31,
       {285.7999692291, 264.8947773450, 248.9111498031, 133.4283469768, 82.5871913393,
        327.7938119117, 310.6840075151, 259.2445604318, 310.6921455798, 292.8886691859},
       65.4438438596,
       8.6537596297},
      {1850,
       3,
       1,
       {313.2870451479, 339.5906222167, 84.6221192195, 169.1923837792, 7.0622772187, 23.7664709117,
        334.7219434093, 29.2083056607, 340.1006016151, 193.0553476645},
       143.0775557738,
       -13.4369694989},
      {2049,
       12,
       31,
       {271.0877233545, 279.9973783503, 227.0759164025, 121.8040464009, 297.4609260496,
        170.7299324506, 53.6207973856, 337.1572230833, 279.7310583762, 5.0140973196},
       238.0279042513,
       6.6573061775},
      {1996,
       2,
       30,
       {319.8926812906, 24.2793238274, 341.4707037748, 281.7325761239, 355.4155998351,
        302.7443446391, 296.8337370116, 243.0864296339, 340.6910120345, 111.6366799164},
       199.2581182324,
       10.6050349763},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const PositionSet pos = ComputePositions(c.year, c.month, c.day);
    for (int k = kMercury; k <= kMoon; ++k) {
      EXPECT_NEAR(pos.longitude[k], c.longitude[k - 1], 1e-8) << "body " << k;
    }
    EXPECT_NEAR(pos.moonNode, c.node, 1e-8);
    EXPECT_NEAR(pos.siderealTime0h, c.siderealTime, 1e-9);
  }
}

TEST(EphemerisTest, RepeatedCallsGiveIdenticalResults) {
  const PositionSet first = ComputePositions(1985, 6, 15);
  const PositionSet other = ComputePositions(2003, 1, 31);
  const PositionSet second = ComputePositions(1985, 6, 15);
  for (int k = kMercury; k <= kMoon; ++k) {
    EXPECT_EQ(first.longitude[k], second.longitude[k]) << k;
    EXPECT_NE(first.longitude[k], other.longitude[k]) << k;
  }
  EXPECT_EQ(first.moonNode, second.moonNode);
  EXPECT_EQ(first.siderealTime0h, second.siderealTime0h);
}

TEST(EphemerisTest, DayPastTheEndOfTheMonth) {
  const PositionSet past = ComputePositions(1985, 2, 29);
  const PositionSet first = ComputePositions(1985, 3, 1);
  for (int k = kMercury; k <= kMoon; ++k) EXPECT_EQ(past.longitude[k], first.longitude[k]) << k;
}

TEST(EphemerisTest, LongitudesStayNearTheCircle) {
  // Over a century of dates every longitude lies in [0, 360) up to the small final
  // corrections (the Sun is not reduced and may exceed 360 by its equation of centre).
  for (int year = 1900; year <= 2000; year += 7) {
    for (int month = 1; month <= 12; month += 5) {
      const PositionSet pos = ComputePositions(year, month, 11);
      for (int k = kMercury; k <= kMoon; ++k) {
        EXPECT_GT(pos.longitude[k], -1) << year << "-" << month << " body " << k;
        EXPECT_LT(pos.longitude[k], 362) << year << "-" << month << " body " << k;
      }
      EXPECT_GE(pos.moonNode, 0);
      EXPECT_LT(pos.moonNode, 360);
    }
  }
}

// The fast evaluation (shared sines, generated series, planets side by side) by
// every lane set the processor has, against the term-by-term evaluation, every 23
// days from 1700 to 2300: within 1e-9° (the benchmark checks every day).
TEST(EphemerisTest, FastEvaluationAgreesWithTheReference) {
  const auto circular = [](double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
  };
  for (const EphemerisPath path :
       {EphemerisPath::kScalar, EphemerisPath::kAvx2, EphemerisPath::kAvx512}) {
    if (!SetEphemerisPath(path)) continue;
    double worst = 0;
    for (double jd = JulianDay(1700, 1, 1); jd < JulianDay(2301, 1, 1); jd += 23) {
      const int year = 1700 + static_cast<int>((jd - JulianDay(1700, 1, 1)) / 365.2425);
      const PositionSet fast = ComputePositionsAt(jd, year);
      const PositionSet reference = ComputePositionsReference(jd, year);
      for (int k = kMercury; k <= kMoon; ++k) {
        worst = std::max(worst, circular(fast.longitude[k], reference.longitude[k]));
      }
      EXPECT_EQ(fast.moonNode, reference.moonNode);
      EXPECT_EQ(fast.siderealTime0h, reference.siderealTime0h);
      EXPECT_EQ(fast.plutoDecade.k, reference.plutoDecade.k);
      EXPECT_EQ(fast.plutoDecade.u, reference.plutoDecade.u);
    }
    EXPECT_LT(worst, 1e-9) << "lane set " << static_cast<int>(path);
  }
  SetEphemerisPath(EphemerisPath::kBest);
}

// The same over every year a chart file may hold, −9999 to 9999, every 1999 days:
// there the nodes of Mercury, Venus and Mars fall below 0° and Neptune's passes
// 180°, and the planets' lanes wrap the heliocentric longitude by the other rules.
TEST(EphemerisTest, FastEvaluationAgreesWithTheReferenceOverTheCalendar) {
  for (const EphemerisPath path :
       {EphemerisPath::kScalar, EphemerisPath::kAvx2, EphemerisPath::kAvx512}) {
    if (!SetEphemerisPath(path)) continue;
    double worst = 0;
    for (double jd = JulianDay(-9999, 1, 1); jd < JulianDay(9999, 12, 31); jd += 1999) {
      const int year = -9999 + static_cast<int>((jd - JulianDay(-9999, 1, 1)) / 365.2425);
      const PositionSet fast = ComputePositionsAt(jd, year);
      const PositionSet reference = ComputePositionsReference(jd, year);
      for (int k = kMercury; k <= kMoon; ++k) {
        const double d = std::fmod(std::fabs(fast.longitude[k] - reference.longitude[k]), 360.0);
        worst = std::max(worst, std::min(d, 360 - d));
      }
    }
    EXPECT_LT(worst, 1e-9) << "lane set " << static_cast<int>(path);
  }
  SetEphemerisPath(EphemerisPath::kBest);
}

// Any lane set the processor lacks is refused, and the best is always there.
TEST(EphemerisTest, LaneSetsThatAreMissingAreRefused) {
  EXPECT_TRUE(SetEphemerisPath(EphemerisPath::kBest));
  EXPECT_TRUE(SetEphemerisPath(EphemerisPath::kScalar));
  EXPECT_EQ(SetEphemerisPath(EphemerisPath::kAvx512),
            EphemerisPathAvailable(EphemerisPath::kAvx512));
  SetEphemerisPath(EphemerisPath::kBest);
}

}  // namespace
}  // namespace forecast
