// The mean obliquity of the ecliptic of each program, in radians. The two linear
// forms differ by about 5" in 1900 and 19" in 2000 (the chart's changes by only
// 0.0024" a year); each program keeps its own so that its cusps stay as they are.
#pragma once

namespace astro {

// The chart program: 23° + (27.1' − 0.24'·year/6000), for a four-digit year.
double ChartObliquity(int year);

// Years since 1900 as the forecast's obliquity takes them: year + DDMM/10000 − 1900.
double ObliquityYears(int year, int month, int day);

// The forecast program: 23°27'06" less 0.24" a year, x = ObliquityYears.
double ForecastObliquity(double x);

}  // namespace astro
