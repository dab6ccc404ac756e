// The bodies that the forecast's ephemeris does not give: Lilith (the Moon's mean
// apogee), Selena and Proserpina. The charts carry their positions; the forecast
// moves Lilith and Selena by fixed yearly rates and places Proserpina by month.
#pragma once

namespace astro {

// Degrees per year of life (365 days) with which the progressions move Lilith and
// Selena.
inline constexpr double kLilithRate = 0.11137;
inline constexpr double kSelenaRate = 0.141;

// Proserpina for a month: 170.7 + 0.5105·(year − 1900) + 0.043·month, in [0, 360).
double ProserpinaLongitude(int year, int month);

}  // namespace astro
