// The settings file conf.dta (and conf0.dta, the defaults) of the chart program.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "astro/chart_settings.h"

namespace chart {

// conf.dta / conf0.dta: read field by field in the order the file holds them (see
// ChartSettings); written in the six-line layout.
void LoadSettings(ChartSettings& settings, std::string_view fileName);
// Saving replaces the file only once it is completely written.
void SaveSettings(const ChartSettings& settings, std::string_view fileName);
// The same, but a failure comes back as its errno (0: saved) and the old file
// stays; the program goes on.
int TrySaveSettings(const ChartSettings& settings, std::string_view fileName);
// A number right-aligned in `width` characters with `decimals` decimals, as the
// settings file and the settings screen write it.
std::string FixedText(double value, int width, int decimals);
// The six lines of the settings file, without their line ends.
std::array<std::string, 6> SettingsLines(const ChartSettings& settings);

// The run-time values made at start-up right after conf.dta is read: minorOn 0 and
// majorAngleReference = majorAngle with entries 1 and 5 set to 30 and -150.
void InitSettingsRuntime(const ChartSettings& settings, SettingsRuntime& runtime);

}  // namespace chart
