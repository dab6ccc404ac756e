// The planets' lanes with four-lane AVX2 vectors. Built with AVX2 and FMA enabled;
// called only when the processor has them.
#include "forecast/ephemeris_lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>

extern "C" __m256d _ZGVdN4vv_atan2(__m256d, __m256d);

namespace forecast::lanes {
namespace {

typedef double Avx2Vector __attribute__((vector_size(32)));

struct Avx2 : LaneOps<Avx2Vector> {
  static V Atan2(V y, V x) { return _ZGVdN4vv_atan2(y, x); }
  static V Sqrt(V x) { return _mm256_sqrt_pd(x); }
};

}  // namespace

void PlanetLongitudesAvx2(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetKernel<Avx2>(in, out);
}

void SinCosAvx2(const double angle[kBaseAngles], double sine[kBaseAngles],
                double cosine[kBaseAngles]) {
  SinCosKernel<Avx2>(angle, sine, cosine);
}

}  // namespace forecast::lanes
#endif
