// The other start-up files of the chart program: pl.txt, signz.txt (texts kept for
// the run) and aspm.dta, orbm.dta (60 six-byte reals each).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "astro/chart_settings.h"

namespace chart {

constexpr std::size_t kRealTableBytes = 360;

// One 360-byte record of 60 six-byte reals; a missing or shorter file ends the
// program with the run-time error report (further bytes are not read).
std::array<double, 60> ReadRealTable(std::string_view fileName);

// The texts of the bodies and signs and the orb table, kept for the run.
struct ChartTexts {
  std::array<std::string, 31> plText;
  std::array<std::string, 13> signText;  // 1..12
  std::array<double, 60> orbTable{};     // orbm.dta
};

// pl.txt, signz.txt, aspm.dta (the minor angle references of `runtime`) and
// orbm.dta, in that order.
void ReadOtherDataFiles(ChartTexts& texts, SettingsRuntime& runtime);

}  // namespace chart
