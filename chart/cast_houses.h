// The houses of the chart moment for a place, looked up in (or added to) geo.dta.
#pragma once

#include <string_view>

#include "chart/chart_state.h"

namespace chart {

// place empty: given-MC mode (houses from current cusp 10 at the birth place, the
// chart time comes back as the new clock time, body 8 moves). Otherwise `time`
// comes back as universal time; callers save and restore their chart time.
void CastHouses(ChartState& state, std::string_view place, double zone, double& time,
                CuspSet& cusps);

}  // namespace chart
