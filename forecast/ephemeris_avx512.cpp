// The planets' lanes with eight-lane AVX-512 vectors and the C library's vector
// functions. Built with AVX-512 enabled; called only when the processor has it.
#include "forecast/ephemeris_lanes.h"

#if defined(__x86_64__) && defined(__AVX512F__)
#include <immintrin.h>

extern "C" {
__m512d _ZGVeN8v_sin(__m512d);
__m512d _ZGVeN8v_cos(__m512d);
__m512d _ZGVeN8v_tan(__m512d);
__m512d _ZGVeN8v_atan(__m512d);
__m512d _ZGVeN8v_asin(__m512d);
__m512d _ZGVeN8vv_atan2(__m512d, __m512d);
}

namespace forecast::lanes {
namespace {

struct Avx512 {
  typedef double V __attribute__((vector_size(64)));
  static constexpr int kWidth = 8;
  static V Load(const double* p) { return _mm512_loadu_pd(p); }
  static void Store(double* p, V v) { _mm512_storeu_pd(p, v); }
  static V Splat(double x) { return _mm512_set1_pd(x); }
  template <class Mask>
  static V Select(Mask m, V a, V b) {
    return m ? a : b;
  }
  static V Sin(V x) { return _ZGVeN8v_sin(x); }
  static V Cos(V x) { return _ZGVeN8v_cos(x); }
  static V Tan(V x) { return _ZGVeN8v_tan(x); }
  static V Atan(V x) { return _ZGVeN8v_atan(x); }
  static V Asin(V x) { return _ZGVeN8v_asin(x); }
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

#else

namespace forecast::lanes {
void PlanetLongitudesAvx512(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetLongitudesScalar(in, out);
}
void SinCosAvx512(const double angle[kBaseAngles], double sine[kBaseAngles],
                  double cosine[kBaseAngles]) {
  SinCosScalar(angle, sine, cosine);
}
}  // namespace forecast::lanes

#endif
