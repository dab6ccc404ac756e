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

// Writes CP866 text: Cyrillic letters (either case) as rus.grf capitals 10 pixels
// wide, every other character in the 8x8 font 8 pixels wide.
void DrawMixedText(const ChartState& state, int x, int y, std::string_view text);
// One-line place-name editor; returns on Enter with the text (at most 25 characters).
void EditPlaceName(const ChartState& state, int x, int y, int x2, std::string& text);

// Pieces of the two text routines.
constexpr int kPlaceNameLength = 25;
struct PlaceEdit {
  std::string text;  // CP866, upper case
  int cursor = 0;    // character position from 0
};
// Applies one key (code, and the scan code when code is 0); true on Enter.
bool ApplyPlaceKey(PlaceEdit& edit, int code, int scanCode);
// The edit box with its cursor bar and text; a name longer than the box scrolls
// to keep the cursor in view.
void DrawPlaceBox(const ChartState& state, int x, int y, int x2, const PlaceEdit& edit);
// A CP866 Russian letter, capital or small, Ё and ё included.
inline bool IsCyrillicLetter(int code) {
  return (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xF1);
}
// rus.grf image of a Cyrillic capital: А..Е 1..6, Ё 7, Ж..Я 8..33; -1 for others.
int RusImageIndex(int code);
// The chart time in the header: fixed point, 4 decimals, at least 7 characters.
std::string ChartTimeText(double chartTime);

}  // namespace chart
