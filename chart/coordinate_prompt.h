// The coordinate prompts of a new place: a label of rus.grf letters and up to five
// typed characters in the strip at the bottom left of the graphics screen.
#pragma once

#include <string_view>

#include "chart/chart_state.h"

namespace chart {

enum class Coordinate { kLatitude, kLongitude };

// Clears the strip from x 0 to `right`, y 450 to the bottom of the screen.
void ClearCoordinateStrip(int right);

// Clears the strip, draws the label, reads up to five digits or points (Enter ends
// early, other keys are ignored), waits 500 ms and returns the typed value (DD.MM).
double PromptCoordinate(const ChartState& state, Coordinate which);

}  // namespace chart
