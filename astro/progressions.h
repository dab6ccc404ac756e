// The progressed or directed chart of one report period and its calculation.
#pragma once

#include <array>

#include "astro/calendar.h"
#include "astro/natal_chart.h"

namespace forecast {

// The four kinds of forecast, by mode number.
constexpr int kSlowProgressionMode = 1;
constexpr int kFastProgressionMode = 2;
constexpr int kDirectDirectionsMode = 3;  // every point by the same arc; no house system
constexpr int kRealDirectionsMode = 4;    // the Moon a little faster

// Days of life per progressed unit of each mode (entry 0 unused): of the bodies, and
// of the midheaven and the house cusps.
struct ProgressionRate {
  float bodyDivisor;
  float angleDivisor;
};
inline constexpr std::array<ProgressionRate, 5> kProgressionRates = {{
    {0.0f, 0.0f},
    {365.0f, 365.0f},
    {12.0f, 365.0f / 30.0f},
    {365.2422f, 365.2422f},
    {365.2422f, 365.2422f},
}};

struct ProgressedChart {
  std::array<double, 16> bodyLongitude{};  // degrees; slot 10 the sidereal time in hours
  std::array<float, 16> bodyMotion{};      // per day of ephemeris, or per year (directions)
  std::array<float, 13> cusp{};            // 1..12, houses of the place of residence
  std::array<float, 13> cuspRate{};        // 1..12
  bool equalHousesFallback = false;        // the chosen system had no cusps at the place
};

struct ProgressedResult {
  ProgressedChart chart;
  int risingFailures = 0;    // Placidus rising searches where no candidate passed
  bool swissFailed = false;  // --ephemeris swiss: the library gave no positions
};

// Where the progressed bodies come from: the program's own theory, or Swiss
// Ephemeris (forecast --ephemeris swiss).
enum class EphemerisSource { kTheory, kSwiss };

// The chart for the period date in mode 1..4 and house-system code 1..4 (codes of
// 0 or below count as Koch; the direct directions use none).
ProgressedResult ComputeForecastChart(const NatalChart& natal, const CalendarDate& periodDate,
                                      int mode, int houseSystem,
                                      EphemerisSource source = EphemerisSource::kTheory);

// Daily motion of a body slot from its positions on two days, taken across 0°/360°
// (a difference beyond ±20° is a wrap).
double DailyMotion(double first, double next);

}  // namespace forecast
