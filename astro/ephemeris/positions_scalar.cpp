// The positions' set-up and the series with plain doubles, for any processor.
#include "astro/ephemeris/positions_lane_kernel.h"

namespace forecast {
template PositionSet PositionsInLanes<lanes::LaneSet::kScalar>(double, int);
template void EvaluateAllSeries<lanes::LaneSet::kScalar>(const SeriesBase&, PlanetLaneSums&);
}  // namespace forecast
