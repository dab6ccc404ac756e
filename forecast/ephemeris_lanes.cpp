// The planets' lanes with the C library, and the choice of the lane set.
#include "forecast/ephemeris_lanes.h"

#include <cmath>

namespace forecast::lanes {
namespace {

struct Scalar {
  using V = double;
  static constexpr int kWidth = 1;
  static V Load(const double* p) { return *p; }
  static void Store(double* p, V v) { *p = v; }
  static V Splat(double x) { return x; }
  static V Select(bool m, V a, V b) { return m ? a : b; }
  static V Sin(V x) { return std::sin(x); }
  static V Cos(V x) { return std::cos(x); }
  static V Tan(V x) { return std::tan(x); }
  static V Atan(V x) { return std::atan(x); }
  static V Asin(V x) { return std::asin(x); }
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

void PlanetLongitudes(LaneSet set, const PlanetInput& in, double out[kPlanetLanes]) {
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
  PlanetLongitudesScalar(in, out);
}

void BaseAngleSinCos(LaneSet set, const double angle[kBaseAngles], double sine[kBaseAngles],
                     double cosine[kBaseAngles]) {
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
  SinCosScalar(angle, sine, cosine);
}

}  // namespace forecast::lanes
