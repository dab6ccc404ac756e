// The chart program: start-up, the chart pass, the prompt and the key loop.
#pragma once

#include "chart/chart_state.h"

namespace chart {

// Key codes of the prompt: the Latin letter in both cases and the Cyrillic letters
// on the same key of a Russian keyboard (CP866).
bool IsSettingsKey(int key);  // U u Г г
bool IsNatalKey(int key);     // N n Т т
bool IsLocalKey(int key);     // L l Д д

// The window's title: the chart's name and its kind, UTF-8.
std::string WindowTitleOf(const ChartState& state);

// Start-up before graphics: hsystem.dta, the text screen cleared, conf.dta,
// org1.dta, orgd.dta, the obliquity, pl.txt, signz.txt, the reference angles,
// aspm.dta, orbm.dta and the aspect table. A file error ends the program. The text
// screen is left as it is when `clearTextScreen` is false (text on standard output).
void LoadChartData(ChartState& state, bool clearTextScreen = true);

// Starts the graphics screen. On failure writes "графическая ошибка " and the
// library's message for the code as one line to standard output, then a hint line
// when no display is set or the one set cannot be opened, shuts graphics down and
// returns false.
bool StartGraphics();

// The wheel centre from the screen size: (largest x div 2 + 55, largest y div 2).
void SetWheelCentre(ChartView& view);

// Graphics start-up, the wheel centre and the glyph files. False when graphics
// could not start (the message is written and graphics are shut down).
bool StartChartScreen(ChartState& state);

// Draws one chart pass: PointTable, side tables, the cusp set of the mode, header,
// wheel, body glyphs and aspects.
void DrawChartPass(ChartState& state);

void ClearInputBox();
// The prompt with its key hints, or (for a page) only the mode label.
void DrawPrompt(const ChartState& state, bool hints = true);
// One key at the prompt; an extended key is read as both codes and reported as 0,
// its scan code in `scanCode` when asked for.
int ReadPromptKey(int* scanCode = nullptr);

enum class KeyResult {
  kEndProgram,  // Esc or Enter
  kNewPass,     // draw the chart again (the screen is already cleared)
  kSamePrompt,  // back to the prompt without redrawing
};

KeyResult HandleChartKey(ChartState& state, int key);

// The midheaven typed after N in natal mode: up to 3 digits of degrees, then up to
// 2 of minutes, each entry ended early by a non-digit (which is discarded). Returns
// false when no degree digit was typed.
bool ReadMidheaven(double& midheaven);

// The chart and its keys until the user ends: returns the exit status.
int RunChart(ChartState& state);
// The chart passes and their keys, with the chart loaded and graphics on; closes
// graphics at the end. Returns the exit status.
int RunChartPasses(ChartState& state);

// The program: the command line (dos::StartProgram, which also turns on the data
// places), then the picture file or the printout it asks for, else RunChart.
int ChartMain(int argc, char** argv);

}  // namespace chart
