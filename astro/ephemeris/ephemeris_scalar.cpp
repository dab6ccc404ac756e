// The planets' lanes with plain doubles, for any processor.
#include "astro/ephemeris/ephemeris_lane_kernel.h"

namespace forecast::lanes {
template void PlanetLanes<LaneSet::kScalar>(const PlanetInput&, double*);
}  // namespace forecast::lanes
