// The bodies that the ephemeris does not give: Lilith (the Moon's mean apogee),
// Selena and Proserpina. The charts carry their positions; the forecast moves them
// by fixed yearly rates, and the data tools place them at a moment.
#pragma once

namespace astro {

// Degrees per year of life (365 days) with which the progressions move Lilith and
// Selena, and the daily motions that the chart files hold for them.
inline constexpr double kLilithRate = 0.11137;
inline constexpr double kSelenaRate = 0.141;
// Proserpina's daily motion as the chart files hold it.
inline constexpr double kProserpinaMotion = 0.5105 / 365.25;

// Proserpina for a month: 170.7 + 0.5105·(year − 1900) + 0.043·month, in [0, 360).
double ProserpinaLongitude(int year, int month);

// Lilith at a Julian day: the mean perigee 83.3532° + 4069.0137° a century from
// J2000, plus 180°.
double LilithLongitude(double julianDay);

// Selena at a Julian day: 0° Aries at 1900 January 0.5, then 0.141° a day.
double SelenaLongitude(double julianDay);

}  // namespace astro
