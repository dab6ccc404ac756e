// Stand-ins for the chart screen until it is drawn; they keep the program running.
#include "chart/chart_screen.h"

namespace chart {

void BuildPointTable(ChartState&) {}
void BuildAspectTable(ChartState&) {}
void DrawBodyTable(const ChartState&) {}
void DrawCuspTables(const ChartState&) {}
void DrawHeader(const ChartState&) {}
void DrawWheel(const ChartState&) {}
void PlaceAndDrawBodyGlyphs(ChartState&) {}
void DrawAspects(const ChartState&) {}
void DrawMixedText(const ChartState&, int, int, std::string_view) {}
void EditPlaceName(const ChartState&, int, int, int, std::string& text) { text.clear(); }

}  // namespace chart
