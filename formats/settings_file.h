// The chart program's display settings (conf.dta) and the values derived from them
// that live only while the program runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace chart {

struct ChartSettings {
  std::array<int, 24> showFlag{};       // 0..13 bodies, 14 ASC, 15 MC, 16 other cusps
  std::array<double, 17> objectOrb{};   // orb of each chart object
  std::array<double, 7> majorAngle{};   // |v| angle, sign = colour class, |v| == 1 off
  std::array<double, 60> minorAngle{};  // same encoding; 2..59 used
  std::array<double, 65> aspectOrb{};   // 0..6 major, p + 5 for minor aspect p
  double commonMinorOrb = 0;
  int majorOn = 1;
  int wheelDirection = 1;  // +1 or -1
};

// Run-time companions of the settings (not saved).
struct SettingsRuntime {
  int minorOn = 0;
  std::array<double, 7> majorAngleReference{};
  std::array<double, 60> minorAngleReference{};  // from aspm.dta
};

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
