// The chart program's display settings: which points show, the orbs, the aspect
// angles and the wheel's direction, with the values derived from them that live
// only while the program runs.
#pragma once

#include <array>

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

}  // namespace chart
