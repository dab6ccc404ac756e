// The positions' set-up and the series with four-lane AVX2 vectors, built with AVX2 and FMA
// enabled and called only when the processor has them.
#include "astro/ephemeris/positions_lane_kernel.h"

namespace forecast {
template PositionSet PositionsInLanes<lanes::LaneSet::kAvx2>(double, int);
template void EvaluateAllSeries<lanes::LaneSet::kAvx2>(const SeriesBase&, PlanetLaneSums&);
}  // namespace forecast
