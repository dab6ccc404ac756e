// The progressed or directed chart of one report period and its calculation.
#pragma once

#include <array>

#include "forecast/calendar.h"
#include "forecast/input_files.h"

namespace forecast {

struct ProgressedChart {
  std::array<double, 16> bodyLongitude{};  // degrees; slot 10 the sidereal time in hours
  std::array<float, 16> bodyMotion{};      // per day of ephemeris, or per year (directions)
  std::array<float, 13> cusp{};            // 1..12, houses of the place of residence
  std::array<float, 13> cuspRate{};        // 1..12
};

// The chart for the period date in mode 1..4; reads HSYSTEM.DTA.
ProgressedChart ComputeForecastChart(const NatalChart& natal, const CalendarDate& periodDate,
                                     int mode);

}  // namespace forecast
