#include "chart/cast_houses.h"

namespace chart {

// Not cast yet: leaves the cusps as they are.
void CastHouses(ChartState&, std::string_view, double, double&, CuspSet&) {}

}  // namespace chart
