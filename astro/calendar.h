// Calendar and time arithmetic of the forecast program: Julian days, day numbers
// within a year, the leap-year rule, Pluto's decade digits, the obliquity of the
// ecliptic and the birth moment in Universal Time. Gregorian dates throughout.
// Years, months and days are 16-bit quantities in the data files; they are passed
// here as int and every value these functions produce for real dates fits 16 bits.
#pragma once

#include <array>
#include <cstdint>

#include "astro/units.h"

namespace forecast {

// The forecast program's π and its degrees-per-radian factor ρ = 180/π.
inline constexpr double kPi = astro::kForecastUnits.pi;
inline constexpr double kRho = astro::kForecastUnits.degreesPerRadian;

// Days of each month, index 1..12 (index 0 holds 0); February always counts 28.
inline constexpr std::array<std::int16_t, 13> MonthLengths = {0,  31, 28, 31, 30, 31, 30,
                                                              31, 31, 30, 31, 30, 31};

// ⌊n / d⌋ for d > 0.
constexpr long long FloorDiv(long long n, long long d) {
  const long long q = n / d;
  return q * d > n ? q - 1 : q;
}

// Days of the year before the first of month m, index 0..12, from MonthLengths.
inline constexpr std::array<std::int16_t, 13> DaysBeforeMonth = [] {
  std::array<std::int16_t, 13> days{};
  for (std::size_t m = 2; m <= 12; ++m) {
    days[m] = static_cast<std::int16_t>(days[m - 1] + MonthLengths[m - 1]);
  }
  return days;
}();

struct MonthDay {
  int month = 0;
  int day = 0;
};

// A calendar date (Gregorian).
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A date written the way the chart files and the prompt write it: day, month, year.
constexpr CalendarDate Date(int day, int month, int year) {
  return {year, month, day};
}

// A 1-based day number counted from 1 January of `year`.
struct YearDay {
  int year = 0;
  int dayNumber = 0;
};

// The two digits that select Pluto's decade correction.
struct PlutoDigits {
  int k = 0;  // tens digit of the year, 10 from 2000 on
  int u = 0;  // units digit of the year
};

// The birth moment in Universal Time.
struct BirthMoment {
  double dayNumber = 0;   // UT day of the year (1-based) plus the UT fraction of the day
  CalendarDate utDate;    // the UT calendar date of birth
  double utFraction = 0;  // UT time of birth in days, in [0, 1)
};

// Truncation toward zero into an int, saturating at the limits of int; a NaN gives
// 0. Every computed real that becomes an integer goes through here, so that no
// value from a damaged file can make the conversion undefined.
int TruncToInt(double value);

// 1 when February of `year` has 29 days, else 0.
int IsLeapYear(int year);

// Days of a month by the Gregorian rule (0 for a month that does not exist).
int DaysInMonth(int month, int year);
// The most days a month can have in any year (February 29): the chart files' date
// check, which does not ask for the year. `month` is 1..12.
int MostDaysInMonth(int month);

// Saturating conversion of a computed date part to the 16-bit range.
int ToInt16(double value);

// 1-based day of the year of a date.
int DayOfYear(int year, int month, int day);

// Month and day of a 1-based day number within `year`. A number past the end of
// the year yields December with a day past 31; carry it into the next year first.
MonthDay MonthAndDay(int year, int dayOfYear);

// Julian day of 0h UT of the date (day may carry a fraction, or run past the month).
double JulianDay(int year, int month, double day);

// Julian centuries since 1900 January 0.5.
double CenturiesSince1900(double julianDay);

PlutoDigits PlutoDecadeDigits(int year);

// The birth moment in UT from the local clock time (hours) and the zone (hours). When
// the zone moves the moment across midnight, the UT date is the day before or after.
BirthMoment BirthDayNumber(int year, int month, int day, double localTimeHours, double zoneHours);

// Brings a day number counted from 1 January of `year` into its own year, across as
// many years as it takes. A real day number is carried by its truncation.
YearDay CarryDayNumber(int year, int dayNumber);

// The calendar date of a day number counted from 1 January of `year` (carried first).
CalendarDate DateOfDayNumber(int year, int dayNumber);

}  // namespace forecast
