#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "astro/event_search.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/progressions.h"
#include "forecast/period_chart.h"
#include "forecast/report_format.h"
#include "tests/forecast/natal_1985.h"
#include "tests/forecast/temp_dir.h"

namespace forecast {
namespace {

// Bodies at 10°, 30°, ... 310° by slot, standing still.
NatalChart Natal() {
  std::array<double, 16> bodies{};
  for (std::size_t slot = 0; slot < 16; ++slot)
    bodies[slot] = 10.0 + 20.0 * static_cast<double>(slot);
  NatalChart natal =
      forecast_test::NatalBornIn1985(bodies, {}, {0, 100.5f, 130, 160, 190, 220, 250});
  natal.localCusp = {};
  return natal;
}

double Gap(double a, double b) {
  return std::remainder(a - b, 360.0);
}

TEST(ComputeForecastChart, DirectionsMoveEveryBodyAlike) {
  const NatalChart natal = Natal();
  // Ten years of 365.2422 days after birth: the day of birth, 0h, ten years on.
  const double tenYears = 3652.422;
  const double day = natal.birthJulianDay + tenYears - JulianDay(1995, 1, 1) + 1;
  const CalendarDate date = Date(static_cast<int>(day), 1, 1995);
  const double elapsed = JulianDay(date.year, date.month, date.day) - natal.birthJulianDay;
  for (const int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    const ProgressedChart c = ComputeForecastChart(natal, date, mode, 1).chart;
    for (int slot = 0; slot < 16; ++slot) {
      const double rate = mode == 4 && slot == 8 ? 1 + 2.16454 / 60 : 1.0;  // 1.0360757
      // The divisor is the mode table's single-precision 365.2422 (365.242218...),
      // not the double: the two differ by 5e-7 degrees here.
      EXPECT_NEAR(Gap(c.bodyLongitude[slot], natal.bodyLongitude[slot]),
                  elapsed * rate / static_cast<double>(365.2422f), 1e-9)
          << slot;
      EXPECT_FLOAT_EQ(c.bodyMotion[slot], static_cast<float>(rate));
    }
  }
  // Direct directions move the cusps alike too, keeping them opposite.
  const ProgressedChart c = ComputeForecastChart(natal, date, 3, 1).chart;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(Gap(c.cusp[i], natal.natalCusp[i]), elapsed / 365.2422f, 1e-4) << i;
    EXPECT_NEAR(std::fabs(Gap(c.cusp[i + 6], c.cusp[i])), 180.0, 1e-4) << i;
    EXPECT_FLOAT_EQ(c.cuspRate[i], 1.0f);
  }
}

TEST(ComputeForecastChart, ProgressionsFollowTheEphemeris) {
  const NatalChart natal = Natal();
  // Slow progression, 10 years of 365 days: 10 days after the birth moment.
  const CalendarDate date = Date(18, 3, 1995);
  const double elapsed = JulianDay(1995, 3, 18) - natal.birthJulianDay;
  const ProgressedChart c = ComputeForecastChart(natal, date, 1, 1).chart;
  // The birth moment is 0.3958 of 21 March; 10 days and a bit later is 31 March.
  const double days = elapsed / 365;
  const double moment = 9.5 / 24 + days;  // days after 21 March 0h UT
  const double whole = std::trunc(moment);
  const PositionSet s0 = ComputePositions(1985, 3, 21 + static_cast<int>(whole));
  const PositionSet s1 = ComputePositions(1985, 3, 22 + static_cast<int>(whole));
  const double sunMotion = s1.longitude[9] - s0.longitude[9];
  EXPECT_NEAR(c.bodyMotion[9], sunMotion, 1e-6);
  EXPECT_NEAR(c.bodyLongitude[9], s0.longitude[9] + (moment - whole) * sunMotion, 1e-5);
  EXPECT_NEAR(c.bodyLongitude[12], std::fmod(c.bodyLongitude[11] + 180, 360), 1e-9);
  // Lilith and Selena move by their yearly rates, Proserpina by its formula.
  EXPECT_NEAR(c.bodyLongitude[13],
              natal.bodyLongitude[13] + elapsed * 0.11137 / 365 + (moment - whole) * 0.11137, 1e-4);
  EXPECT_FLOAT_EQ(c.bodyMotion[14], 0.141f);
  EXPECT_FLOAT_EQ(c.bodyMotion[15], 0.0f);
  // The midheaven has moved one degree for every 365 days.
  EXPECT_NEAR(c.cusp[10], natal.natalCusp[10] + elapsed / 365, 1e-4);
}

TEST(ComputeForecastChart, FastProgressionMovesTheMidheavenThirtyDegreesAYear) {
  const NatalChart natal = Natal();
  const CalendarDate date = Date(21, 3, 1986);  // 365 days after the birth day
  const double elapsed = JulianDay(1986, 3, 21) - natal.birthJulianDay;
  const ProgressedChart c = ComputeForecastChart(natal, date, 2, 1).chart;
  EXPECT_NEAR(c.cusp[10], natal.natalCusp[10] + elapsed * 30 / 365, 1e-3);
  EXPECT_NEAR(std::fabs(Gap(c.cusp[4], c.cusp[10])), 180.0, 1e-3);
  for (int i = 1; i <= 12; ++i) EXPECT_GT(c.cuspRate[i], 0.0f) << i;
  EXPECT_NEAR(c.cuspRate[10], 1.0f, 1e-3);
}

TEST(ComputeForecastChart, HouseSystems) {
  NatalChart natal = Natal();
  const CalendarDate date = Date(21, 3, 1995);
  // Equal houses from the progressed ascendant, which moves like the midheaven.
  const ProgressedChart equalAsc = ComputeForecastChart(natal, date, 1, 3).chart;
  const double elapsed = JulianDay(1995, 3, 21) - natal.birthJulianDay;
  EXPECT_NEAR(equalAsc.cusp[1], natal.natalCusp[1] + elapsed / 365, 1e-3);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_NEAR(Gap(equalAsc.cusp[i], equalAsc.cusp[1] + 30.0 * (i - 1)), 0, 1e-3) << i;
    EXPECT_NEAR(equalAsc.cuspRate[i], 1.0f, 1e-3) << i;
  }
  // Placidus at 70° north: equal houses from the Koch ascendant.
  natal.residenceLatitude = 70.0f;
  const ProgressedChart polar = ComputeForecastChart(natal, date, 1, 2).chart;
  for (int i = 1; i <= 12; ++i) {
    EXPECT_NEAR(Gap(polar.cusp[i], polar.cusp[1] + 30.0 * (i - 1)), 0, 1e-3) << i;
  }
  EXPECT_NEAR(std::fabs(Gap(polar.cusp[7], polar.cusp[1])), 180.0, 1e-3);
}

// Values no chart file can bring in (they are refused when read) still give an
// answer in bounded time, and the report pieces convert them without undefined
// behaviour (the sanitizer build checks the conversions).
TEST(ComputeForecastChart, ValuesOutOfAllRangeEndInBoundedTime) {
  const double kNaN = std::nan("");
  const struct {
    const char* what;
    double cusp;
    double julianDay;
    double body;
    float latitude;
  } kCases[] = {
      {"cusps of -1e20", -1e20, 0, 0, 55.75f},
      {"cusps of +1e20", 1e20, 0, 0, 55.75f},
      {"a Julian day of 1e20", 0, 1e20, 0, 55.75f},
      {"a Julian day of -1e20", 0, -1e20, 0, 55.75f},
      {"bodies of -1e20", 0, 0, -1e20, 55.75f},
      {"NaN everywhere", kNaN, kNaN, kNaN, static_cast<float>(kNaN)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NatalChart natal = Natal();
    if (c.julianDay != 0 || std::isnan(c.julianDay)) natal.birthJulianDay = c.julianDay;
    if (c.cusp != 0 || std::isnan(c.cusp)) {
      for (int i = 1; i <= 12; ++i) natal.natalCusp[i] = static_cast<float>(c.cusp);
    }
    if (c.body != 0 || std::isnan(c.body)) natal.bodyLongitude.fill(c.body);
    natal.residenceLatitude = c.latitude;
    for (const int mode : {1, 2, 3, 4}) {
      for (const int houseSystem : {1, 2, 3, 4}) {
        const CalendarDate date = Date(21, 3, 1995);
        const ProgressedChart chart = ComputeForecastChart(natal, date, mode, houseSystem).chart;
        const std::vector<AspectEvent> events = FindAspectEvents(chart, natal, date, mode);
        for (int row = 1; row <= 14; ++row) {
          if (row <= 12) CuspColumns(chart, row);
          BodyColumns(chart, row);
        }
        const NphTable nph{};
        for (const AspectEvent& event : events) EventLine(event, nph);
      }
    }
  }
}

TEST(ComputePeriodChart, HouseSystemAboveFourEndsTheProgram) {
  forecast_test::TempDir dir;
  forecast_test::WriteFile("HSYSTEM.DTA", "5\r\n");
  EXPECT_TRUE(ComputePeriodChart(Natal(), Date(21, 3, 1995), 1).endProgram);
}

}  // namespace
}  // namespace forecast
