// The obliquity of the ecliptic of each program, in radians. The chart program casts
// houses with the true obliquity of the chart's date, as the sky has it; the
// forecast program keeps its own linear mean obliquity so that its cusps and event
// dates stay as they are.
#pragma once

namespace astro {

// The chart program: the true obliquity of a Gregorian date, the mean obliquity
// 84381.406" − 46.836769"·T − 0.0001831"·T² + 0.0020034"·T³ (T in Julian centuries
// from J2000.0) with the nutation in obliquity 9.20"·cos Ω + 0.57"·cos 2L (Ω the
// Moon's node, L the Sun's mean longitude). Within 0.25" of the full theory from
// 1800 to 2200, which keeps house cusps within a second or two of arc of it; the
// day's hour changes it by less than 0.01". A month or day that forms no date
// counts as the first.
double ChartObliquity(int year, int month, int day);

// Years since 1900 as the forecast's obliquity takes them: year + DDMM/10000 − 1900.
double ObliquityYears(int year, int month, int day);

// The forecast program: 23°27'06" less 0.24" a year, x = ObliquityYears.
double ForecastObliquity(double x);

}  // namespace astro
