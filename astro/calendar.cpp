#include "astro/calendar.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace forecast {

namespace {

int DaysInYear(int year) {
  return 365 + IsLeapYear(year);
}

}  // namespace

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

// Divisibility is tested on reals with a tolerance of 0.1.
int IsLeapYear(int year) {
  const double quarter = year / 4.0;
  int leap = (quarter - std::trunc(quarter + 0.1) < 0.1) ? 1 : 0;
  if (year % 100 == 0) {
    const double cy = std::trunc(year / 100.0);
    if (cy / 4.0 - std::trunc(cy / 4.0 + 0.1) > 0.1) leap = 0;
  }
  return leap;
}

int DayOfYear(int year, int month, int day) {
  const int leapDay = (month > 2 && IsLeapYear(year) == 1) ? 1 : 0;
  // A month from a damaged chart file must not read outside the table.
  const int m = month < 0 ? 0 : (month > 12 ? 12 : month);
  return DaysBeforeMonth[m] + day + leapDay;
}

MonthDay MonthAndDay(int year, int dayOfYear) {
  int n = dayOfYear;
  for (int m = 1; m <= 12; ++m) {
    const int len = MonthLengths[m] + (m == 2 ? IsLeapYear(year) : 0);
    n -= len;
    if (n < 1) return {m, n + len};
  }
  return {12, n + MonthLengths[12]};
}

int DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return MonthLengths[static_cast<std::size_t>(month)] + (month == 2 ? IsLeapYear(year) : 0);
}

int MostDaysInMonth(int month) {
  return DaysInMonth(month, 2000);
}

int ToInt16(double value) {
  if (!(value > -32768.0)) return -32768;
  if (value > 32767.0) return 32767;
  return static_cast<int>(value);
}

// Meeus's Julian day, with the Gregorian correction applied to every date:
// ⌊365.25·y⌋ + ⌊30.6001·(m + 1)⌋ + day + 1720994.5 + b, b = 2 − a + ⌊a / 4⌋,
// a = ⌊y / 100⌋. The floors are taken in integers, which gives the same whole
// numbers: 365.25·y is exact in a double, y / 100.0 lies at least 0.01 from any
// integer it is not equal to, and 30.6001·(m + 1) for a month number of 4 to 15
// at least 0.0004. Any other month number takes the product in doubles.
double JulianDay(int year, int month, double day) {
  long long y = year;
  int m = month;
  if (month <= 2) {
    y = year - 1LL;
    m = month + 12;
  }
  const long long a = FloorDiv(y, 100);
  const auto b = static_cast<double>(2 - a + FloorDiv(a, 4));
  const auto years = static_cast<double>(FloorDiv(1461 * y, 4));
  const double months = (m >= 3 && m <= 14) ? static_cast<double>((306001 * (m + 1)) / 10000)
                                            : std::floor(30.6001 * (m + 1));
  return years + months + day + 1720994.5 + b;
}

double CenturiesSince1900(double julianDay) {
  return (julianDay - 2415020.0) / 36525;
}

PlutoDigits PlutoDecadeDigits(int year) {
  const int u = std::abs(year % 10);
  const int k = year < 2000 ? std::abs((year / 10) % 10) : 10;
  return {k, u};
}

BirthMoment BirthDayNumber(int year, int month, int day, double localTimeHours, double zoneHours) {
  int n = DayOfYear(year, month, day);
  double f = (localTimeHours - zoneHours) / 24;
  if (f < 0) {
    f += 1;
    n -= 1;
    if (n <= 0) {
      year -= 1;
      n = DaysInYear(year);
    }
  } else if (f >= 1) {
    // West of Greenwich a late clock time falls on the next UT day.
    f -= 1;
    n += 1;
    if (n > DaysInYear(year)) {
      year += 1;
      n = 1;
    }
  }
  const MonthDay md = MonthAndDay(year, n);
  return {n + f, {year, md.month, md.day}, f};
}

YearDay CarryDayNumber(int year, int dayNumber) {
  int n = dayNumber;
  while (n > DaysInYear(year)) {
    n -= DaysInYear(year);
    ++year;
  }
  while (n < 1) {
    --year;
    n += DaysInYear(year);
  }
  return {year, n};
}

CalendarDate DateOfDayNumber(int year, int dayNumber) {
  const YearDay carried = CarryDayNumber(year, dayNumber);
  const MonthDay md = MonthAndDay(carried.year, carried.dayNumber);
  return {carried.year, md.month, md.day};
}

}  // namespace forecast
