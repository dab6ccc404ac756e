// The chart screen as a picture: saved as PNG from the prompt (F2), written
// without a window (chart --png), or sent to the print queue (chart --print).
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_state.h"
#include "platform/system_date.h"

namespace chart {

// F2 at the prompt saves the picture (extended key: code 0, scan code 60).
bool IsPictureKey(int key, int scanCode);

// "<chart name>-DDMMYYYY.png" as a host (UTF-8) name: blanks become '_', characters
// that have no place in a file name are left out; number 2, 3, ... adds "-2", "-3"
// before ".png".
std::string PictureFileName(std::string_view chartName, const dos::Date& date, int number = 1);

// Saves the screen as it is under the first picture name not taken in the current
// directory; returns the note for the prompt line (CP866).
std::string SaveScreenPicture(const ChartState& state, const dos::Date& date);
// The note below the prompt line, in the bottom left corner outside the wheel;
// cleared again before the next key is acted on.
void ShowPictureNote(const ChartState& state, std::string_view note);
void ClearPictureNote();

// The first chart pass (with its prompt) drawn without a window, for --png and
// --print. The chart data is loaded first (a file error ends the program).
void DrawFirstPassOffscreen(ChartState& state);
// chart --png FILE [--light]: exit status 0, or 1 when the file cannot be written.
int WriteChartPicture(ChartState& state, const std::string& path, bool printable);
// chart --print: the printable picture to the print queue; exit status 0, or 1
// when there is no print destination or the queue refuses it.
int PrintChartPicture(ChartState& state);

}  // namespace chart
