// The planets' lanes with eight-lane AVX-512 vectors. Built with AVX-512 enabled;
// called only when the processor has it.
#include "forecast/ephemeris_lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>

extern "C" __m512d _ZGVeN8vv_atan2(__m512d, __m512d);

namespace forecast::lanes {
namespace {

typedef double Avx512Vector __attribute__((vector_size(64)));

struct Avx512 : LaneOps<Avx512Vector> {
  static V Atan2(V y, V x) { return _ZGVeN8vv_atan2(y, x); }
  static V Sqrt(V x) { return _mm512_maskz_sqrt_pd(0xFF, x); }
};

}  // namespace

void PlanetLongitudesAvx512(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetKernel<Avx512>(in, out);
}

void SinCosAvx512(const double angle[kBaseAngles], double sine[kBaseAngles],
                  double cosine[kBaseAngles]) {
  SinCosKernel<Avx512>(angle, sine, cosine);
}

}  // namespace forecast::lanes
#endif
