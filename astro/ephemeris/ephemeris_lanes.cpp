// The choice of the lane set.
#include "astro/ephemeris/ephemeris_lanes.h"

namespace forecast::lanes {

bool LaneSetAvailable(LaneSet set) {
  switch (set) {
    case LaneSet::kScalar:
      return true;
    case LaneSet::kAvx2:
#if defined(__x86_64__)
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
      return false;
#endif
    case LaneSet::kAvx512:
#if defined(__x86_64__)
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
#else
      return false;
#endif
  }
  return false;
}

void PlanetLongitudes(LaneSet set, const PlanetInput& in, double out[kPlanetLanes]) {
  switch (set) {
    case LaneSet::kAvx512:
      return PlanetLanes<LaneSet::kAvx512>(in, out);
    case LaneSet::kAvx2:
      return PlanetLanes<LaneSet::kAvx2>(in, out);
    case LaneSet::kScalar:
      break;
  }
  PlanetLanes<LaneSet::kScalar>(in, out);
}

}  // namespace forecast::lanes
