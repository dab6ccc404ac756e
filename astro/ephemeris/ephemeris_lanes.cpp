// The choice of the lane set.
#include "astro/ephemeris/ephemeris_lanes.h"

namespace forecast::lanes {

// Reports which lane sets this processor can run and passes the planets' step to the chosen one.
// PlanetLongitudes does not check availability itself, so a vector set must have passed
// LaneSetAvailable first.
bool LaneSetAvailable(LaneSet set) {
#if defined(__x86_64__)
  // Both vector sets need FMA besides their own feature: AVX2 without FMA gives false.
  const bool fma = __builtin_cpu_supports("fma");
  switch (set) {
    case LaneSet::kScalar:
      return true;
    case LaneSet::kAvx2:
      return fma && __builtin_cpu_supports("avx2");
    case LaneSet::kAvx512:
      return fma && __builtin_cpu_supports("avx512f");
  }
  return false;
#else
  return set == LaneSet::kScalar;
#endif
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
  // Reached by kScalar, and by a value outside the enumerators.
  PlanetLanes<LaneSet::kScalar>(in, out);
}

}  // namespace forecast::lanes
