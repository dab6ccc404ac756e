// The drawing steps of one chart pass and the two text routines of the chart screen.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_state.h"

namespace chart {

void BuildPointTable(ChartState& state);
// Rebuilds the 65-entry aspect table from the settings.
void BuildAspectTable(ChartState& state);

void DrawBodyTable(const ChartState& state);
void DrawCuspTables(const ChartState& state);
void DrawHeader(const ChartState& state);
void DrawWheel(const ChartState& state);
// Hides switched-off points (500 in the PointTable), sorts and groups the bodies,
// spreads crowded groups and draws the glyphs; leaves the sorted list in the state.
void PlaceAndDrawBodyGlyphs(ChartState& state);
void DrawAspects(const ChartState& state);

void DrawMixedText(const ChartState& state, int x, int y, std::string_view text);
// One-line place-name editor; returns on Enter with the text (at most 25 characters).
void EditPlaceName(const ChartState& state, int x, int y, int x2, std::string& text);

}  // namespace chart
