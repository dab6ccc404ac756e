// The chart library in the terminal: a numbered list of its charts, newest first;
// the number typed (Enter: the first) opens that chart in its own directory.
#pragma once

#include <vector>

#include "formats/chart_library.h"

namespace forecast {

enum class ChartChoice {
  kChosen,  // the current directory is now the chosen chart's
  kLeave,   // 0 typed, or the keys ran out
};

// Shows the list and reads the number until it names a chart or 0.
ChartChoice ChooseLibraryChart(const std::vector<library::LibraryChart>& charts);

}  // namespace forecast
