// The planets' lanes with eight-lane AVX-512 vectors, built with AVX-512 enabled
// and called only when the processor has it.
#include "astro/ephemeris/ephemeris_lane_kernel.h"

namespace forecast::lanes {
template void PlanetLanes<LaneSet::kAvx512>(const PlanetInput&, double*);
}  // namespace forecast::lanes
