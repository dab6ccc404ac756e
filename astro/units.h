// Angle units of the two programs. The chart program computes with π and with the
// 48-bit real nearest to 180/π (57.29577951307874); the forecast program with the
// ten-digit literal π = 3.1415926536 and ρ = 180/π taken from it. The two sets
// differ from the 11th digit on; each program keeps its own, so that its numbers
// stay exactly as they are, and every formula is handed the set it runs with.
#pragma once

namespace astro {

struct AngleUnits {
  double pi;
  double degreesPerRadian;
};

inline constexpr AngleUnits kChartUnits{3.141592653589793, 57.29577951307874};
inline constexpr AngleUnits kForecastUnits{3.1415926536, 180.0 / 3.1415926536};

// Degrees per radian of the chart program and of the data tools.
inline constexpr double kDegreesPerRadian = kChartUnits.degreesPerRadian;

}  // namespace astro
