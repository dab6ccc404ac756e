// The list of the chart library in the window: one line per chart (number, name,
// birth date, place, kind), newest first; arrows, Home, End, PgUp and PgDn move the
// cursor, digits type a number, Enter opens the chart under the cursor (or the one
// typed), Esc leaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_state.h"
#include "formats/chart_library.h"

namespace chart {

// Rows of the list on one screen.
constexpr int kListRows = 20;

struct ChartListCursor {
  int row = 0;        // the chart under the cursor, from 0
  int top = 0;        // the first chart shown
  std::string typed;  // digits of a number being typed
};

// The kind column's text (CP866): one word of at most kKindColumns letters.
constexpr int kKindColumns = 10;
std::string_view ListKindText(library::ChartKind kind);

enum class ListKeyResult { kStay, kOpen, kLeave };
// One key (its scan code when the key is 0) on a list of `count` charts; kOpen
// leaves the chosen chart in cursor.row.
ListKeyResult ApplyListKey(ChartListCursor& cursor, int count, int key, int scanCode);

void DrawChartList(const ChartState& state, const std::vector<library::LibraryChart>& charts,
                   const ChartListCursor& cursor);

// The list until a chart is chosen (its index) or Esc (-1); the screen is cleared
// at the end. Graphics and the glyph files must be loaded.
int ChooseChart(const ChartState& state, const std::vector<library::LibraryChart>& charts);

// The list in the window, then the chosen chart in its own directory (which becomes
// the current one: its reports and pictures go there); Esc ends the program.
// Returns the exit status.
int RunChartFromLibrary(ChartState& state, const std::vector<library::LibraryChart>& charts);

}  // namespace chart
