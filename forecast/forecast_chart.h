// The progressed or directed chart of one report period and its calculation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "forecast/calendar.h"
#include "forecast/input_files.h"

namespace forecast {

struct ProgressedChart {
  std::array<double, 16> BodyLongitude{};  // degrees; slot 10 the sidereal time in hours
  std::array<float, 16> BodyMotion{};      // per day of ephemeris, or per year (directions)
  std::array<float, 13> Cusp{};            // 1..12, houses of the place of residence
  std::array<float, 13> CuspRate{};        // 1..12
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
// 0 or below count as Koch). Pure calculation.
ProgressedResult ComputeProgressedChart(const NatalChart& natal, const CalendarDate& periodDate,
                                        int mode, int houseSystem,
                                        EphemerisSource source = EphemerisSource::kTheory);

// Daily motion of a body slot from its positions on two days, taken across 0°/360°
// (a difference beyond ±20° is a wrap).
double DailyMotion(double first, double next);

// A report period's chart with what the program is to show and do about it.
struct PeriodChart {
  ProgressedChart chart;
  std::vector<std::string> messages;  // screen lines, one each, before the chart page
  bool endProgram = false;            // HSYSTEM.DTA names no known system: nothing computed
};

// The chart of a report period: reads HSYSTEM.DTA; a code above 4 gives "NHS>4" and
// ends the program, a failed rising search gives "ОШИБКА MC FROM ASC" and goes on.
PeriodChart ComputeForecastChart(const NatalChart& natal, const CalendarDate& periodDate, int mode,
                                 EphemerisSource source = EphemerisSource::kTheory);

}  // namespace forecast
