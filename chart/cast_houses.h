// The houses of the chart moment for a place, looked up in (or added to) geo.dta.
#pragma once

#include <optional>
#include <string_view>

#include "astro/house_cast.h"
#include "chart/chart_state.h"
#include "formats/geo_file.h"

namespace chart {

// The coordinates of `place`: its record in geo.dta, else asked for on the screen
// (latitude first) and added to geo.dta; nothing when Esc cancels the new place
// (geo.dta stays as it was).
std::optional<GeoPlace> PlaceCoordinates(const ChartState& state, std::string_view place);

// The houses at `place` for the clock time `chartTime` (H.MMSS) in `zone`. An empty
// place casts for the given midheaven (the current cusp 10) at the birth place;
// MoveChartToCast then takes the chart to that moment. Nothing when the user
// cancelled the coordinates of a new place.
std::optional<HouseCast> CastHouses(const ChartState& state, std::string_view place, double zone,
                                    double chartTime);

}  // namespace chart
