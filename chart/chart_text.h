// The chart as text (chart --text): UTF-8, tab-separated, to standard output.
//   one line per body:  name, sign, degrees (0..29), minutes, daily motion, R or
//                       empty, house in the natal set, house in the local set or empty
//   one line per cusp:  ASC, II .. IX, MC, XI, XII in the same columns (no motion)
//   one line per aspect the wheel draws (lines and conjunctions): point, angle in
//                       whole degrees, point, orb with two decimals, A or S
#pragma once

#include <string>

#include "chart/chart_state.h"

namespace chart {

// The PointTable and S of the first chart pass, without drawing.
void PlaceWheelPoints(ChartState& state);

// The text of a chart state after PlaceWheelPoints (CP866).
std::string ChartText(const ChartState& state);

// chart --text: loads the chart files and writes the text; exit status 0.
int WriteChartText(ChartState& state);

}  // namespace chart
