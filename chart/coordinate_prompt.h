// The coordinate prompts of a new place: a label of rus.grf letters and up to five
// typed characters in the strip at the bottom left of the graphics screen.
#pragma once

#include <optional>
#include <string_view>

#include "chart/chart_state.h"

namespace chart {

enum class Coordinate { kLatitude, kLongitude };

// Clears the strip from x 0 to `right`, y 450 to the bottom of the screen.
void ClearCoordinateStrip(int right);

// False for a typed text that is no coordinate: beyond 90 (latitude) or 180
// (longitude) either way, or more than three digits without a point. A text that
// is no number counts as 0 and is accepted.
bool AcceptableCoordinate(std::string_view typed, Coordinate which);

// Clears the strip, draws the label, reads an optional leading "-" and up to five
// digits or points (Enter ends early, other keys are ignored), waits 500 ms and
// returns the typed value (DD.MM, west and south negative). What is no coordinate,
// and an answer without a digit (Enter alone), is asked for again; Esc cancels:
// nothing.
std::optional<double> PromptCoordinate(const ChartState& state, Coordinate which);

}  // namespace chart
