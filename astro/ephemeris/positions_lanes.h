// The fast evaluation of ComputePositionsAt and the sums of all series at once, by
// lane sets: plain doubles, or vectors of four (AVX2) or eight (AVX-512) lanes. The
// calculation is in positions_lane_kernel.h; each lane set is instantiated in its own
// file, built for its instruction set, and nowhere else.
#pragma once

#include "astro/ephemeris/ephemeris.h"
#include "astro/ephemeris/ephemeris_lanes.h"
#include "astro/ephemeris/perturbation_series.h"

namespace forecast {

// ComputePositionsAt by the given lane set (called only where the processor has it).
template <lanes::LaneSet set>
PositionSet PositionsInLanes(double julianDay, int year);

// Every table summed at once, the tables side by side in the lanes: the same sums as
// EvaluateSeries up to rounding, each distinct sine and cosine formed once.
template <lanes::LaneSet set>
void EvaluateAllSeries(const SeriesBase& base, PlanetLaneSums& sums);

extern template PositionSet PositionsInLanes<lanes::LaneSet::kScalar>(double, int);
extern template PositionSet PositionsInLanes<lanes::LaneSet::kAvx2>(double, int);
extern template PositionSet PositionsInLanes<lanes::LaneSet::kAvx512>(double, int);
extern template void EvaluateAllSeries<lanes::LaneSet::kScalar>(const SeriesBase&, PlanetLaneSums&);
extern template void EvaluateAllSeries<lanes::LaneSet::kAvx2>(const SeriesBase&, PlanetLaneSums&);
extern template void EvaluateAllSeries<lanes::LaneSet::kAvx512>(const SeriesBase&, PlanetLaneSums&);

}  // namespace forecast
