// The shared angle reducers: each variant's result on ordinary values, where the
// programs' numbers depend on its exact arithmetic, and a finite answer in bounded
// time for values a damaged file or a far date can bring.
#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/minor_bodies.h"
#include "astro/sexagesimal.h"

namespace {

TEST(AngleReducers, OrdinaryValues) {
  struct Case {
    double x, reduce, turnFraction, normalise, dropAbove, wrapOnce;
  };
  const Case cases[] = {
      {-30, 330, 330, 330, -30, 330},
      {0, 0, 0, 0, 0, 0},
      {359.5, 359.5, 359.5, 359.5, 359.5, 359.5},
      {360, 0, 0, 0, 360, 0},
      {400, 40, 40, 40, 40, 40},
      {725, 5, 5, 5, 365, 365},
      {-725, 355, 355, 355, -725, -365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(astro::Reduce360(c.x), c.reduce, 1e-12);
    EXPECT_NEAR(astro::TurnFraction360(c.x), c.turnFraction, 1e-12);
    EXPECT_NEAR(astro::Normalise360(c.x), c.normalise, 1e-12);
    EXPECT_EQ(astro::DropTurnAbove360(c.x), c.dropAbove);
    EXPECT_EQ(astro::WrapOnce360(c.x), c.wrapOnce);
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
  EXPECT_NEAR(astro::SignedFromSexagesimal(-28.5030), -(28 + 50 / 60.0 + 30 / 3600.0), 1e-8);
}

TEST(MinorBodies, ProserpinaByMonth) {
  EXPECT_NEAR(astro::ProserpinaLongitude(1985, 3), 170.7 + 0.5105 * 85 + 0.043 * 3, 1e-9);
  EXPECT_NEAR(astro::ProserpinaLongitude(2600, 1), 170.7 + 0.5105 * 700 + 0.043 - 360, 1e-9);
}

}  // namespace
