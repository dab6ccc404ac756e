// The records the chart program works on while it runs: the chart as its files
// give it (ChartRecord, changed by the house casts and the midheaven correction),
// the settings (changed by the settings screen), the start-up texts and tables,
// and the screen's own state (the mode, the cusps shown, the tables of the pass
// being drawn, the glyph images and the wheel centre).
#pragma once

#include <array>
#include <string>

#include "astro/angular_relations.h"
#include "astro/chart_record.h"
#include "astro/chart_settings.h"
#include "astro/wheel_geometry.h"
#include "formats/data_files.h"
#include "formats/glyph_files.h"

namespace chart {

enum class ChartMode { kNatal, kLocal };

// What the chart screen keeps between passes and key presses.
struct ChartView {
  ChartMode mode = ChartMode::kNatal;
  std::string houseSystemName;  // CP866, the header's name of the house system
  std::string typedPlace;       // the place of the local chart
  CuspSet currentCusps{};       // the set drawn
  AspectTable aspects{};
  PointTable points{};
  std::array<int, kBodyCount> sortedBodies{};  // S: shown bodies by longitude, then hidden
  GlyphImages glyphs;
  int centreX = 374;
  int centreY = 239;
  int passCount = 0;  // chart passes drawn so far
};

// The program's records side by side; each part of the program takes the record
// it reads or changes, the screens the whole.
struct ChartState {
  ChartRecord chart;
  ChartTexts texts;
  ChartView view;
  ChartSettings settings;
  SettingsRuntime runtime;
};

// Header name of a house system (1..4); empty for any other value.
std::string HouseSystemName(int houseSystem);

// The screen's state for a chart just read: the name of its house system, the
// residence as the local place, the natal cusps shown.
void BeginChartView(ChartState& state);

// The frame of the wheel on screen: the centre, the settings' direction and the
// cusps shown.
WheelFrame MakeWheelFrame(const ChartState& state);

// Glyph index in planet.grf of body k (0..13): the image of a body is its
// forecast slot.
inline int BodyGlyph(int body) {
  return astro::ForecastSlotOfChartBody(body);
}

}  // namespace chart
