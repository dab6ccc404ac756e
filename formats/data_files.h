// The other start-up files of the chart program: pl.txt, signz.txt (texts kept for
// the run) and aspm.dta, orbm.dta (60 six-byte reals each).
#pragma once

#include <array>
#include <string_view>

#include "chart/chart_state.h"

namespace chart {

constexpr std::size_t kRealTableBytes = 360;

// One 360-byte record of 60 six-byte reals; a missing or shorter file ends the
// program with the run-time error report (further bytes are not read).
std::array<double, 60> ReadRealTable(std::string_view fileName);

// pl.txt, signz.txt, aspm.dta (minor angle references) and orbm.dta, in that order.
void ReadOtherDataFiles(ChartState& state);

}  // namespace chart
