// Progressions and directions: the progressed bodies against the reference ephemeris
// at the progressed moment, the slots the ephemeris does not give against worked
// values, and the directions against their arcs.
#include "astro/progressions.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

namespace forecast {
namespace {

constexpr int kFlags = SEFLG_MOSEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NONUT | SEFLG_SPEED;

// Signed difference a − b of two longitudes, in (−180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// A chart born on a date at a clock time in a zone; the birth Julian day is that of
// the UT moment, as the chart files give it. The residence lies at 55.75° N.
NatalChart Born(const CalendarDate& date, float localTime, int zone) {
  NatalChart natal;
  natal.day = date.day;
  natal.month = date.month;
  natal.year = date.year;
  natal.localTime = localTime;
  natal.timeZone = zone;
  natal.residenceLatitude = 55.75f;
  natal.birthJulianDay =
      JulianDay(date.year, date.month, date.day) + (localTime - static_cast<float>(zone)) / 24.0;
  const double bodies[16] = {211.5,   271.25, 194.125, 193.0625, 300.5, 15.25, 40.75,  348.5,
                             123.456, 0.5,    0,       60.25,    0,     100.5, 359.95, 150.125};
  for (std::size_t k = 0; k < 16; ++k) natal.bodyLongitude[k] = bodies[k];
  const float cusps[7] = {0, 186.66f, 215.06f, 243.77f, 279.19f, 309.79f, 338.12f};
  for (std::size_t i = 1; i <= 6; ++i) {
    natal.natalCusp[i] = cusps[i];
    natal.natalCusp[i + 6] = cusps[i] + 180.0f > 360.0f ? cusps[i] - 180.0f : cusps[i] + 180.0f;
  }
  return natal;
}

struct ProgressionCase {
  const char* what;
  CalendarDate birth;
  float localTime;
  int zone;
  int mode;
  CalendarDate period;
  double daysAfterBirth;       // E / Db: the progressed moment after the birth moment
  CalendarDate progressedDay;  // its day (0h UT), which the ephemeris is computed for
};

const ProgressionCase kProgressions[] = {
    // The Sun crosses 0° between the two computed days (the equinox of 20 March 1985).
    {"slow, E = 0 at the equinox", Date(20, 3, 1985), 3, 3, 1, Date(20, 3, 1985), 0,
     Date(20, 3, 1985)},
    {"slow, E = 365", Date(21, 3, 1985), 3, 3, 1, Date(21, 3, 1986), 1, Date(22, 3, 1985)},
    {"slow, E = 3650", Date(21, 3, 1985), 3, 3, 1, Date(19, 3, 1995), 10, Date(31, 3, 1985)},
    // Born at 09:30 UT; E = 3652 − 0.395833.
    {"slow, a day fraction", Date(21, 3, 1985), 12.5f, 3, 1, Date(21, 3, 1995), 10.004395,
     Date(31, 3, 1985)},
    // 22:00 in zone −5 is 03:00 UT of the next day; E = 3652 − 0.125.
    {"slow, born west", Date(20, 3, 1985), 22, -5, 1, Date(21, 3, 1995), 10.005137,
     Date(31, 3, 1985)},
    {"fast, E = 365: 30 days 10 hours", Date(21, 3, 1985), 3, 3, 2, Date(21, 3, 1986), 30.416667,
     Date(20, 4, 1985)},
    // Before birth: the progressed day number falls below 1 and goes back a year.
    {"slow, E = -366.5", Date(1, 1, 1985), 15, 3, 1, Date(1, 1, 1984), -1.004110,
     Date(31, 12, 1984)},
    // P = 10 − 30.5: day −20 is 11 December 1984, and F = −0.5 lies before it.
    {"fast, E = -366", Date(10, 1, 1985), 3, 3, 2, Date(10, 1, 1984), -30.5, Date(11, 12, 1984)},
};

struct SlotBound {
  std::size_t slot;
  int referenceBody;
  // Degrees: what the ephemeris itself achieves (see reference_test.cpp), plus the
  // error of the straight line between the two days, up to 0.375 · acceleration for a
  // moment half a day before the first (the Moon's 0.41°/day² gives 0.15°).
  double longitude;
  // Degrees a day against the reference's change over the same day: the ephemeris's
  // error changes little in a day.
  double motion;
};

const SlotBound kSlots[] = {
    {0, SE_PLUTO, 0.40, 0.001},   {1, SE_NEPTUNE, 0.012, 0.001},     {2, SE_URANUS, 0.013, 0.001},
    {3, SE_SATURN, 0.035, 0.001}, {4, SE_JUPITER, 0.016, 0.001},     {5, SE_MARS, 0.06, 0.005},
    {6, SE_VENUS, 0.04, 0.005},   {7, SE_MERCURY, 0.08, 0.01},       {8, SE_MOON, 0.25, 0.05},
    {9, SE_SUN, 0.011, 0.001},    {11, SE_MEAN_NODE, 0.003, 0.0001},
};

double Reference(double jd, int body) {
  double xx[6] = {};
  char error[256] = {};
  EXPECT_GE(swe_calc(jd, body, kFlags, xx, error), 0) << error;
  return xx[0];
}

TEST(Progressions, BodiesStandWhereTheSkyIsAtTheProgressedMoment) {
  for (const ProgressionCase& c : kProgressions) {
    SCOPED_TRACE(c.what);
    const NatalChart natal = Born(c.birth, c.localTime, c.zone);
    const double elapsed =
        JulianDay(c.period.year, c.period.month, c.period.day) - natal.birthJulianDay;
    const double divisor = kProgressionRates[static_cast<std::size_t>(c.mode)].bodyDivisor;
    ASSERT_NEAR(elapsed / divisor, c.daysAfterBirth, 1e-6);
    const ProgressedChart p = ComputeForecastChart(natal, c.period, c.mode, 1).chart;

    // The theory is fed 0h UT as its time argument; the reference is asked for the
    // same number taken as TT (see reference_test.cpp).
    const double moment = natal.birthJulianDay + elapsed / divisor;
    const double day = JulianDay(c.progressedDay.year, c.progressedDay.month, c.progressedDay.day);
    const double fraction = moment - day;
    ASSERT_GT(fraction, -1);
    ASSERT_LT(fraction, 1);
    for (const SlotBound& b : kSlots) {
      EXPECT_NEAR(AngleDifference(p.bodyLongitude[b.slot], Reference(moment, b.referenceBody)), 0,
                  b.longitude)
          << b.slot;
      const double change =
          AngleDifference(Reference(day + 1, b.referenceBody), Reference(day, b.referenceBody));
      EXPECT_NEAR(p.bodyMotion[b.slot], change, b.motion) << b.slot;
      EXPECT_GE(p.bodyLongitude[b.slot], 0) << b.slot;
      EXPECT_LT(p.bodyLongitude[b.slot], 360) << b.slot;
    }
    // Slot 10: the mean sidereal time of 0h, in hours, carried on by its change over
    // the day (3m56.56s), not the sidereal time of the moment. 0.15 s of the theory.
    double stChange = swe_sidtime0(day + 1, 0, 0) - swe_sidtime0(day, 0, 0);
    if (stChange < 0) stChange += 24;
    double st = p.bodyLongitude[10] - (swe_sidtime0(day, 0, 0) + fraction * stChange);
    if (st > 12) st -= 24;
    if (st < -12) st += 24;
    EXPECT_NEAR(st, 0, 0.15 / 3600);
    EXPECT_NEAR(p.bodyMotion[10], stChange, 1e-6);
    // Slot 12: the south node.
    EXPECT_NEAR(AngleDifference(p.bodyLongitude[12], p.bodyLongitude[11] + 180), 0, 1e-9);
  }
  swe_close();
}

TEST(Progressions, LilithSelenaProserpina) {
  struct Case {
    std::size_t progression;  // index into kProgressions
    double lilith, selena, proserpina;
    float lilithMotion;
  };
  // By hand: Lilith 100.5 + E·0.11137/365 + F·0.11137; Selena 359.95 + E·0.141/365
  // + F·0.141 with the pass over 360; Proserpina 170.7 + 0.5105·(Y − 1900) + 0.043·month
  // of the progressed day. Single-precision motions: 1e-6.
  const Case kCases[] = {
      {1, 100.61137, 0.091, 214.2215, 0.11137f},  // 22 March 1985, F = 0
      {2, 100.5 + 3650 * 0.11137 / 365, 359.95 + 1.41 - 360, 214.2215, 0.11137f},       // 31 March
      {5, 100.61137 + 0.11137 * 10 / 24, 0.091 + 0.141 * 10 / 24, 214.2645, 0.11137f},  // 20 April
      {6, 100.5 - 366.5 * 0.11137 / 365 + 0.49589 * 0.11137,
       359.95 - 366.5 * 0.141 / 365 + 0.49589 * 0.141, 214.0980, 0.11137f},  // 31 Dec 1984
  };
  for (const Case& c : kCases) {
    const ProgressionCase& pc = kProgressions[c.progression];
    SCOPED_TRACE(pc.what);
    const NatalChart natal = Born(pc.birth, pc.localTime, pc.zone);
    const ProgressedChart p = ComputeForecastChart(natal, pc.period, pc.mode, 1).chart;
    EXPECT_NEAR(p.bodyLongitude[13], c.lilith, 1e-5);
    EXPECT_NEAR(p.bodyLongitude[14], c.selena, 1e-5);
    EXPECT_NEAR(p.bodyLongitude[15], c.proserpina, 1e-9);
    EXPECT_FLOAT_EQ(p.bodyMotion[13], c.lilithMotion);
    EXPECT_FLOAT_EQ(p.bodyMotion[14], 0.141f);
    EXPECT_EQ(p.bodyMotion[15], 0.0f);
  }
}

TEST(Progressions, DailyMotionAcrossZero) {
  struct Case {
    double first, next, motion;
  };
  const Case kCases[] = {
      {359.5, 0.3, 0.8}, {0.3, 359.5, -0.8}, {10, 12.5, 2.5}, {12.5, 10, -2.5}, {350, 5, 15},
  };
  for (const Case& c : kCases) {
    EXPECT_NEAR(DailyMotion(c.first, c.next), c.motion, 1e-12) << c.first << " " << c.next;
  }
}

TEST(Progressions, MidheavenMovesADegreePerAngleDivisor) {
  // Slow: a degree per 365 days; fast: 30° in 365 days (the divisor 365/30).
  const NatalChart natal = Born(Date(21, 3, 1985), 3, 3);
  struct Case {
    int mode;
    CalendarDate period;
    double midheaven;  // natal 99.19 moved; 1e-4 for the single-precision divisor
  };
  const Case kCases[] = {
      {1, Date(21, 3, 1986), 100.19},
      {1, Date(19, 3, 1995), 109.19},
      {2, Date(21, 3, 1986), 129.19},
      {4, Date(21, 3, 1986), 99.19 + 365 / 365.2422},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    const ProgressedChart p = ComputeForecastChart(natal, c.period, c.mode, 1).chart;
    EXPECT_NEAR(p.cusp[10], c.midheaven, 1e-4);
    EXPECT_NEAR(p.cusp[4], c.midheaven + 180, 1e-4);
    EXPECT_NEAR(p.cuspRate[10], 1, 1e-4);
  }
}

TEST(Directions, EveryBodyByTheSameArc) {
  struct Case {
    int mode;
    double elapsed;
    std::size_t slot;
    double natal, directed;  // 1e-9: the arithmetic is in double precision
  };
  const Case kCases[] = {
      {3, 3652.422, 0, 211.5, 221.5},
      {3, 3652.422, 5, 355, 5},
      {3, 3652.422, 8, 352, 2},
      {4, 3652.422, 0, 211.5, 221.5},
      {4, 3652.422, 8, 352, 2.360757},
      {4, 3652.422, 9, 0.5, 10.5},
      // Before birth the bodies move back, across 0° as well.
      {3, -3652.422, 5, 5, 355},
      {4, -3652.422, 8, 20, 9.639243},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " slot " << c.slot);
    NatalChart natal = Born(Date(21, 3, 1985), 3, 3);
    natal.bodyLongitude[c.slot] = c.natal;
    const CalendarDate period = Date(21, 3, 1995);
    natal.birthJulianDay = JulianDay(1995, 3, 21) - c.elapsed;
    const ProgressedChart p = ComputeForecastChart(natal, period, c.mode, 1).chart;
    EXPECT_NEAR(p.bodyLongitude[c.slot], c.directed, 1e-6);
    EXPECT_FLOAT_EQ(p.bodyMotion[c.slot], c.mode == 4 && c.slot == 8 ? 1.0360757f : 1.0f);
  }
}

TEST(Directions, DirectDirectionsMoveTheCuspsAlike) {
  struct Case {
    double elapsed;
    float natal1, natal2;        // natal cusps 1 and 2 (the others as in Born)
    float directed1, directed2;  // 1e-4: single-precision cusps
  };
  const Case kCases[] = {
      {3652.422, 186.66f, 355.5f, 196.66f, 5.5f},
      {-3652.422, 186.66f, 5.5f, 176.66f, 355.5f},
      {365.2422 / 2, 359.5f, 10, 0, 10.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.elapsed);
    NatalChart natal = Born(Date(21, 3, 1985), 3, 3);
    natal.natalCusp[1] = c.natal1;
    natal.natalCusp[2] = c.natal2;
    natal.birthJulianDay = JulianDay(1995, 3, 21) - c.elapsed;
    const ProgressedChart p = ComputeForecastChart(natal, Date(21, 3, 1995), 3, 5).chart;
    EXPECT_NEAR(p.cusp[1], c.directed1, 1e-4);
    EXPECT_NEAR(p.cusp[2], c.directed2, 1e-4);
    for (std::size_t i = 1; i <= 6; ++i) {
      EXPECT_NEAR(std::fabs(AngleDifference(p.cusp[i + 6], p.cusp[i])), 180, 1e-4) << i;
      EXPECT_GE(p.cusp[i], 0) << i;
      EXPECT_EQ(p.cuspRate[i], 1.0f) << i;
      EXPECT_EQ(p.cuspRate[i + 6], 1.0f) << i;
    }
    for (std::size_t i = 3; i <= 6; ++i) {
      EXPECT_NEAR(AngleDifference(p.cusp[i], natal.natalCusp[i]), c.elapsed / 365.2422, 1e-4);
    }
  }
}

}  // namespace
// forecast --ephemeris swiss: the progressed bodies are the library's at the
// progressed moment (UT), to 1″, with its daily motions; the houses do not change.
TEST(Progressions, WithSwissEphemerisBodiesAreTheLibrarys) {
  const int bodies[16] = {SE_PLUTO,     SE_NEPTUNE,   SE_URANUS,  SE_SATURN,    SE_JUPITER,
                          SE_MARS,      SE_VENUS,     SE_MERCURY, SE_MOON,      SE_SUN,
                          -1,           SE_MEAN_NODE, -1,         SE_MEAN_APOG, SE_WHITE_MOON,
                          SE_PROSERPINA};
  for (const ProgressionCase& c : kProgressions) {
    SCOPED_TRACE(c.what);
    const NatalChart natal = Born(c.birth, c.localTime, c.zone);
    const double elapsed =
        JulianDay(c.period.year, c.period.month, c.period.day) - natal.birthJulianDay;
    const double moment = natal.birthJulianDay +
                          elapsed / kProgressionRates[static_cast<std::size_t>(c.mode)].bodyDivisor;
    const ProgressedResult theory = ComputeForecastChart(natal, c.period, c.mode, 1);
    const ProgressedResult swiss =
        ComputeForecastChart(natal, c.period, c.mode, 1, EphemerisSource::kSwiss);
    ASSERT_FALSE(swiss.swissFailed);
    for (std::size_t slot = 0; slot < 16; ++slot) {
      if (bodies[slot] < 0) continue;
      double xx[6] = {};
      char error[256] = {};
      ASSERT_GE(swe_calc_ut(moment, bodies[slot], SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0);
      EXPECT_LT(std::fabs(AngleDifference(swiss.chart.bodyLongitude[slot], xx[0])) * 3600, 1.0)
          << slot;
      EXPECT_NEAR(swiss.chart.bodyMotion[slot], xx[3], 1e-6) << slot;
    }
    EXPECT_NEAR(
        std::fabs(AngleDifference(swiss.chart.bodyLongitude[12], swiss.chart.bodyLongitude[11])),
        180, 1e-9);
    EXPECT_EQ(swiss.chart.cusp, theory.chart.cusp);
    EXPECT_EQ(swiss.chart.bodyLongitude[10], theory.chart.bodyLongitude[10]);
  }
}

}  // namespace forecast
