// The positions' set-up and the series with eight-lane AVX-512 vectors, built with AVX-512
// enabled and called only when the processor has it.
#include "astro/ephemeris/positions_lane_kernel.h"

namespace forecast {
template PositionSet PositionsInLanes<lanes::LaneSet::kAvx512>(double, int);
template void EvaluateAllSeries<lanes::LaneSet::kAvx512>(const SeriesBase&, PlanetLaneSums&);
}  // namespace forecast
