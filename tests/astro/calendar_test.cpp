#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/obliquity.h"

namespace forecast {
namespace {

TEST(CalendarTest, MonthTables) {
  const std::array<std::int16_t, 13> before = {0,   0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};
  EXPECT_EQ(DaysBeforeMonth, before);
  EXPECT_EQ(MonthLengths[2], 28);
  EXPECT_EQ(MonthLengths[0], 0);
}

TEST(CalendarTest, LeapYears) {
  struct Case {
    int year, leap;
  };
  const Case kCases[] = {{1900, 0}, {2000, 1}, {1984, 1}, {1985, 0}, {1986, 0}, {1987, 0},
                         {1600, 1}, {1700, 0}, {2100, 0}, {2400, 1}, {4, 1},    {1, 0}};
  for (const Case& c : kCases) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(CalendarTest, DayOfYearAndBack) {
  struct Case {
    int year, month, day, dayOfYear;
  };
  const Case kCases[] = {
      {1984, 3, 1, 61},    {1985, 3, 1, 60},    {1984, 2, 29, 60},
      {1985, 1, 1, 1},     {1985, 12, 31, 365}, {1984, 12, 31, 366},
      {2000, 12, 31, 366}, {1900, 3, 1, 60},    {1995, 3, 21, 80},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.dayOfYear) << c.year << "-" << c.month;
    const MonthDay md = MonthAndDay(c.year, c.dayOfYear);
    EXPECT_EQ(md.month, c.month) << c.year << " day " << c.dayOfYear;
    EXPECT_EQ(md.day, c.day) << c.year << " day " << c.dayOfYear;
  }
  // A month field that held no number reads as 0; nothing reads outside the table.
  EXPECT_EQ(DayOfYear(1985, 0, 5), 5);
  EXPECT_EQ(DayOfYear(1985, 13, 1), 335);
  EXPECT_EQ(DayOfYear(1985, -7, 1), 1);
  // Every day number of a leap and a common year maps back to itself.
  for (int year : {1984, 1985}) {
    for (int n = 1; n <= 365 + IsLeapYear(year); ++n) {
      const MonthDay md = MonthAndDay(year, n);
      EXPECT_EQ(DayOfYear(year, md.month, md.day), n) << year << " day " << n;
    }
  }
}

TEST(CalendarTest, JulianDays) {
  struct Case {
    int year, month;
    double day, jd;
  };
  const Case kCases[] = {
      {1899, 12, 31, 2415019.5},
      {1900, 1, 1, 2415020.5},
      {2000, 1, 1, 2451544.5},
      {1957, 10, 4.81, 2436116.31},
      {1987, 1, 27, 2446822.5},
      {1988, 6, 19.5, 2447332.0},
      {1600, 1, 1, 2305447.5},
      {1582, 10, 15, 2299160.5},
      // A day one past the end of the month is the first of the next.
      {1985, 2, 29, 2446125.5},
      {1985, 3, 1, 2446125.5},
  };
  for (const Case& c : kCases) {
    EXPECT_DOUBLE_EQ(JulianDay(c.year, c.month, c.day), c.jd) << c.year << "-" << c.month;
  }
  EXPECT_DOUBLE_EQ(CenturiesSince1900(2415020.0), 0.0);
  EXPECT_DOUBLE_EQ(CenturiesSince1900(2451545.0), 1.0);
}

// The day number takes its floors in integers: the same number, bit for bit, as the
// formula's floors of doubles, for every month number a damaged file may hold and
// across the years either side of 0.
TEST(CalendarTest, JulianDayAgreesWithFloorsOfDoubles) {
  auto byFloors = [](int year, int month, double day) {
    int y = year;
    int m = month;
    if (month <= 2) {
      y = year - 1;
      m = month + 12;
    }
    const double a = std::floor(y / 100.0);
    const double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * y) + std::floor(30.6001 * (m + 1)) + day + 1720994.5 + b;
  };
  for (int year = -20000; year <= 20000; year += 7) {
    for (int month : {-40, -13, -1, 0, 1, 2, 3, 7, 12, 13, 14, 15, 99}) {
      for (double day : {1.0, 0.0, 31.5, -3.25}) {
        const double expected = byFloors(year, month, day);
        const double got = JulianDay(year, month, day);
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
            << year << "-" << month << "-" << day << ": " << got << " vs " << expected;
      }
    }
  }
  for (int year : {-2147483647, -1000000, 1000000, 2147483647}) {
    EXPECT_EQ(JulianDay(year, 6, 1), byFloors(year, 6, 1)) << year;
  }
}

TEST(CalendarTest, PlutoDigits) {
  struct Case {
    int year, k, u;
  };
  const Case kCases[] = {{1985, 8, 5},  {2003, 10, 3}, {1900, 0, 0}, {1999, 9, 9},
                         {2000, 10, 0}, {2099, 10, 9}, {1910, 1, 0}};
  for (const Case& c : kCases) {
    const PlutoDigits d = PlutoDecadeDigits(c.year);
    EXPECT_EQ(d.k, c.k) << c.year;
    EXPECT_EQ(d.u, c.u) << c.year;
  }
}

TEST(CalendarTest, ObliquityOfTheBirthDate) {
  EXPECT_NEAR(astro::ObliquityYears(1985, 6, 15), 85.1506, 1e-12);
  const double eps = astro::ForecastObliquity(85.1506);
  EXPECT_NEAR(eps * kRho, 23.4459900, 5e-8);
  EXPECT_NEAR(eps, 0.4092097, 5e-8);
  EXPECT_NEAR(astro::ForecastObliquity(0) * kRho, 23 + 27 / 60.0 + 6 / 3600.0, 1e-12);
}

TEST(CalendarTest, BirthMomentInUniversalTime) {
  struct Case {
    int year, month, day;
    double local, zone;
    double dayNumber, fraction;
    CalendarDate ut;
  };
  const Case kCases[] = {
      // 01:30 local in zone 3 is 22:30 UT of the day before.
      {1985, 6, 15, 1.5, 3, 165.9375, 0.9375, {1985, 6, 14}},
      {1985, 6, 15, 12, 3, 166.375, 0.375, {1985, 6, 15}},
      {1984, 3, 1, 0, 0, 61, 0, {1984, 3, 1}},
      // 1 January before midnight UT goes back to the last day of a leap year.
      {1985, 1, 1, 2, 3, 366 + 23 / 24.0, 23 / 24.0, {1984, 12, 31}},
      {1986, 1, 1, 2, 3, 365 + 23 / 24.0, 23 / 24.0, {1985, 12, 31}},
      // West of Greenwich late in the evening: the next UT day, across a year end.
      {1985, 6, 15, 21, -5, 167 + 2 / 24.0, 2 / 24.0, {1985, 6, 16}},
      {1985, 12, 31, 22, -4, 1 + 2 / 24.0, 2 / 24.0, {1986, 1, 1}},
  };
  for (const Case& c : kCases) {
    const BirthMoment b = BirthDayNumber(c.year, c.month, c.day, c.local, c.zone);
    EXPECT_NEAR(b.dayNumber, c.dayNumber, 1e-12) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_NEAR(b.utFraction, c.fraction, 1e-12);
    EXPECT_EQ(b.utDate.year, c.ut.year);
    EXPECT_EQ(b.utDate.month, c.ut.month);
    EXPECT_EQ(b.utDate.day, c.ut.day);
  }
}

TEST(CalendarTest, CarryingDayNumbers) {
  struct Case {
    int year, n, carriedYear, carriedN;
  };
  const Case kCases[] = {
      {1985, 365, 1985, 365},
      {1985, 366, 1986, 1},
      {1984, 366, 1984, 366},
      {1984, 367, 1985, 1},
      {1985, 379, 1986, 14},
      {1985, 0, 1984, 366},
      {1986, -1, 1985, 364},
      {1985, 1, 1985, 1},
      {1983, 365 + 366 + 365 + 2, 1986, 2},
      {1986, -365 - 366 + 1, 1984, 1},
  };
  for (const Case& c : kCases) {
    const YearDay d = CarryDayNumber(c.year, c.n);
    EXPECT_EQ(d.year, c.carriedYear) << c.year << " day " << c.n;
    EXPECT_EQ(d.dayNumber, c.carriedN) << c.year << " day " << c.n;
  }
  // Period start 15 December of a common year, 30 days on: 14 January of the next.
  const CalendarDate date = DateOfDayNumber(1985, DayOfYear(1985, 12, 15) + 30);
  EXPECT_EQ(date.year, 1986);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 14);
  const CalendarDate back = DateOfDayNumber(1985, 0);
  EXPECT_EQ(back.year, 1984);
  EXPECT_EQ(back.month, 12);
  EXPECT_EQ(back.day, 31);
}

}  // namespace
}  // namespace forecast
