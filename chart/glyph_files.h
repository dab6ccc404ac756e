// Graphics start-up of the chart program and the six glyph files.
#pragma once

#include "chart/chart_state.h"

namespace chart {

// Starts the graphics screen. On failure writes "графическая ошибка" and the
// library's message for the code as one line to standard output, shuts graphics
// down and returns false.
bool StartGraphics();

// The wheel centre from the screen size: (largest x div 2 + 55, largest y div 2).
void SetWheelCentre(ChartState& state);

// planet.grf, rus.grf, sign.grf, rome.grf, aspm.grf, aspj.grf read record by record
// into state.glyphs; a missing or short file ends the program with the run-time
// error report.
void LoadGlyphFiles(ChartState& state);

}  // namespace chart
