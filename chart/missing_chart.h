// The chart program's start without a chart in the directory.
#pragma once

#include <string>

namespace chart {

// The message window's picture: a framed box in the middle of the screen naming the
// missing file and what to do.
void DrawMissingChartMessage(const std::string& missing);

// Ends the program when a chart file is missing: with `window` the message window
// says so first and waits for a key (when graphics can start), then the run-time
// error report with its hint (dos::MissingChartFileError). Returns when every
// chart file is there.
void EndIfChartMissing(bool window);

}  // namespace chart
