// The full-screen editor of the chart settings (U key).
#pragma once

#include "chart/chart_state.h"

namespace chart {

// Clears the screen on entry and on exit and leaves the drawing colour at 15.
void RunSettingsScreen(ChartState& state);

}  // namespace chart
