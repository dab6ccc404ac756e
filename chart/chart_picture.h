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

// What the picture options ask for.
struct PictureRequest {
  std::string pngPath;     // --png FILE
  std::string svgPath;     // --svg FILE
  bool printable = false;  // --light: white ground, no key hints
  bool aspects = false;    // --aspects: the aspect table instead of the wheel
  int scale = 1;           // --scale N (PNG only)
  bool print = false;      // --print

  // A picture file or the printout, rather than the window.
  bool Picture() const { return !pngPath.empty() || !svgPath.empty() || print; }
};

// The first chart pass (with its prompt, and the key hints when asked) drawn
// without a window, for --png, --svg and --print, or the aspect table of that
// pass. The chart data is loaded first (a file error ends the program). The
// drawing is recorded for the vector pictures.
void DrawFirstPassOffscreen(ChartState& state, bool hints, bool aspects);
// chart --png FILE / --svg FILE: exit status 0, or 1 when a file cannot be written.
int WriteChartPicture(ChartState& state, const PictureRequest& request);
// chart --print: the printable picture as a PDF to the print queue; exit status 0,
// or 1 when there is no print destination or the queue refuses it.
int PrintChartPicture(ChartState& state, bool aspects);

}  // namespace chart
