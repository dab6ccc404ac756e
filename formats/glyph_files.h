// Graphics start-up of the chart program and the six glyph files.
#pragma once

#include "chart/chart_state.h"

namespace chart {

// Starts the graphics screen. On failure writes "графическая ошибка " and the
// library's message for the code as one line to standard output, then a hint line
// when no display is set or the one set cannot be opened, shuts graphics down and
// returns false.
bool StartGraphics();

// The wheel centre from the screen size: (largest x div 2 + 55, largest y div 2).
void SetWheelCentre(ChartState& state);

// True when the image header of a glyph record asks for no more bytes than the
// record holds.
bool GlyphFitsItsRecord(const std::vector<std::uint8_t>& record);

// planet.grf, rus.grf, sign.grf, rome.grf, aspm.grf, aspj.grf read record by record
// into state.glyphs; a missing or short file, or a record whose image header
// promises more than the record holds, ends the program with the run-time error
// report (2; 100 naming the file).
void LoadGlyphFiles(ChartState& state);

}  // namespace chart
