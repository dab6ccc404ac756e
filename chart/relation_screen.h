// The aspect table of the chart: a grid of the points drawn on the wheel, each
// cell the aspect the wheel shows between two of them with its orb and A or S
// (applying, separating), and the houses of the bodies in the natal and the local
// cusp set. Opened with A at the chart prompt; A or Esc returns.
#pragma once

#include <string>
#include <vector>

#include "astro/relation_grid.h"
#include "chart/chart_state.h"

namespace chart {

// A a Ф ф (the letter and the Cyrillic one on the same key, CP866).
bool IsAspectsKey(int key);

// The wheel's aspects, from the PointTable and S as the last chart pass left them.
std::vector<GridAspect> StateWheelAspects(const ChartState& state);
// The points of the grid: the bodies drawn on the wheel in body order, then the
// ascendant and the midheaven when they are drawn.
std::vector<int> GridPoints(const PointTable& wheelPoints);
// The orb as degrees and minutes, "3\xF8" "07'" (minutes rounded, 60 carried).
std::string OrbText(double orb);

// Draws the whole screen (the screen is cleared first); `hints` adds the key line.
void DrawAspectScreen(const ChartState& state, bool hints);
// The screen until A or Esc; clears the screen when it ends.
void RunAspectScreen(const ChartState& state);

}  // namespace chart
