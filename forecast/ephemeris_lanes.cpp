// The planets' lanes with the C library, and the choice of the lane set.
#include "forecast/ephemeris_lanes.h"

#include <cmath>

namespace forecast::lanes {
namespace {

struct Scalar : LaneOps<double> {
  static V Atan2(V y, V x) { return std::atan2(y, x); }
  static V Sqrt(V x) { return std::sqrt(x); }
};

}  // namespace

void PlanetLongitudesScalar(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetKernel<Scalar>(in, out);
}

void SinCosScalar(const double angle[kBaseAngles], double sine[kBaseAngles],
                  double cosine[kBaseAngles]) {
  SinCosKernel<Scalar>(angle, sine, cosine);
}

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
      return __builtin_cpu_supports("avx512f");
#else
      return false;
#endif
  }
  return false;
}

// The vector lane sets exist in x86-64 builds only; elsewhere they are never
// available, and the scalar lanes stand in.
void PlanetLongitudes(LaneSet set, const PlanetInput& in, double out[kPlanetLanes]) {
#if defined(__x86_64__)
  switch (set) {
    case LaneSet::kAvx512:
      PlanetLongitudesAvx512(in, out);
      return;
    case LaneSet::kAvx2:
      PlanetLongitudesAvx2(in, out);
      return;
    case LaneSet::kScalar:
      break;
  }
#endif
  (void)set;
  PlanetLongitudesScalar(in, out);
}

void BaseAngleSinCos(LaneSet set, const double angle[kBaseAngles], double sine[kBaseAngles],
                     double cosine[kBaseAngles]) {
#if defined(__x86_64__)
  switch (set) {
    case LaneSet::kAvx512:
      SinCosAvx512(angle, sine, cosine);
      return;
    case LaneSet::kAvx2:
      SinCosAvx2(angle, sine, cosine);
      return;
    case LaneSet::kScalar:
      break;
  }
#endif
  (void)set;
  SinCosScalar(angle, sine, cosine);
}

}  // namespace forecast::lanes
