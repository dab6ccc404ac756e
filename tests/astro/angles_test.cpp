// The shared angle reducers: each variant's result on ordinary values, where the
// programs' numbers depend on its exact arithmetic, and a finite answer in bounded
// time for values a damaged file or a far date can bring.
#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/minor_bodies.h"
#include "astro/sexagesimal.h"

namespace {

TEST(AngleReducers, OrdinaryValues) {
  struct Case {
    double x, reduce, turnFraction, normalise, dropAbove;
  };
  const Case cases[] = {
      {-30, 330, 330, 330, -30},   {0, 0, 0, 0, 0},       {359.5, 359.5, 359.5, 359.5, 359.5},
      {360, 0, 0, 0, 360},         {400, 40, 40, 40, 40}, {725, 5, 5, 5, 365},
      {-725, 355, 355, 355, -725},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(astro::Reduce360(c.x), c.reduce, 1e-12);
    EXPECT_NEAR(astro::TurnFraction360(c.x), c.turnFraction, 1e-12);
    EXPECT_NEAR(astro::Normalise360(c.x), c.normalise, 1e-12);
    EXPECT_EQ(astro::DropTurnAbove360(c.x), c.dropAbove);
  }
}

TEST(AngleReducers, NegativeWithinTwoTurnsIsRaisedExactlyAsByAddingTurns) {
  // The progressed angles were raised by a loop of +360; the bounded form must
  // give the same bits where such a loop ends quickly.
  for (const double x : {-0.1, -1e-13, -359.999, -360.0, -400.25, -719.75}) {
    double looped = x;
    while (looped < 0) looped += 360;
    EXPECT_EQ(astro::Normalise360(x), 360 * (looped / 360 - std::trunc(looped / 360))) << x;
  }
}

TEST(AngleReducers, HugeValuesEndInRange) {
  for (const double x : {1e300, -1e300, 1e18 + 0.5, -4.5e15}) {
    SCOPED_TRACE(x);
    for (const double r : {astro::Reduce360(x), astro::Normalise360(x)}) {
      EXPECT_GE(r, 0);
      EXPECT_LT(r, 360);
    }
  }
}

TEST(Sexagesimal, EachProgramsConversion) {
  EXPECT_NEAR(astro::DegreesFromDdMm(55.45), 55.75, 1e-12);
  EXPECT_NEAR(astro::HoursFromClock(9.3045), 9 + 30 / 60.0 + 45 / 3600.0, 1e-12);
  EXPECT_NEAR(astro::ClockFromHours(9.5125), 9.3045, 1e-12);
  EXPECT_FLOAT_EQ(astro::SingleFromSexagesimal(12.30f), 12.5f);
}

// H.MMSS as read from a file holds minutes and seconds as two-digit fields; the
// binary form of 1.13 lies just below it and once read as 1:12:99.99 = 1:13:40.
TEST(Sexagesimal, ClockTimesReadAsWritten) {
  const struct {
    double clock;
    int h, m, s;
  } cases[] = {
      {1.13, 1, 13, 0},      {0.0001, 0, 0, 1},     {7.45, 7, 45, 0}, {10.0336, 10, 3, 36},
      {12.3045, 12, 30, 45}, {23.5959, 23, 59, 59}, {24, 24, 0, 0},   {0.29, 0, 29, 0},
      {4.57, 4, 57, 0},      {16.1459, 16, 14, 59},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(astro::HoursFromClock(c.clock) * 3600, c.h * 3600 + c.m * 60 + c.s, 1e-6)
        << c.clock;
  }
  // Every second of the day, written H.MMSS as the chart files write it and read
  // back as a number, is its own second; the fraction of a correction's time stays.
  int wrong = 0;
  for (int second = 0; second < 86400; ++second) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d%02d", second / 3600, second / 60 % 60, second % 60);
    wrong += std::fabs(astro::HoursFromClock(std::strtod(text, nullptr)) * 3600 - second) > 1e-6;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_NEAR(astro::HoursFromClock(astro::ClockFromHours(10.06)), 10.06, 1e-9);
  EXPECT_NEAR(astro::HoursFromClock(10.033625) * 3600, 10 * 3600 + 3 * 60 + 36.25, 1e-3);
}

TEST(MinorBodies, ProserpinaByMonth) {
  EXPECT_NEAR(astro::ProserpinaLongitude(1985, 3), 170.7 + 0.5105 * 85 + 0.043 * 3, 1e-9);
  EXPECT_NEAR(astro::ProserpinaLongitude(2600, 1), 170.7 + 0.5105 * 700 + 0.043 - 360, 1e-9);
}

}  // namespace
