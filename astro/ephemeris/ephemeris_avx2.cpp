// The planets' lanes with four-lane AVX2 vectors, built with AVX2 and FMA enabled
// and called only when the processor has them.
#include "astro/ephemeris/ephemeris_lane_kernel.h"

namespace forecast::lanes {
template void PlanetLanes<LaneSet::kAvx2>(const PlanetInput&, double*);
}  // namespace forecast::lanes
