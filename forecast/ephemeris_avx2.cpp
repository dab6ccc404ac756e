// The planets' lanes with four-lane AVX2 vectors and the C library's vector
// functions. Built with AVX2 enabled; called only when the processor has it.
#include "forecast/ephemeris_lanes.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

extern "C" {
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_tan(__m256d);
__m256d _ZGVdN4v_atan(__m256d);
__m256d _ZGVdN4v_asin(__m256d);
__m256d _ZGVdN4vv_atan2(__m256d, __m256d);
}

namespace forecast::lanes {
namespace {

struct Avx2 {
  typedef double V __attribute__((vector_size(32)));
  static constexpr int kWidth = 4;
  static V Load(const double* p) { return _mm256_loadu_pd(p); }
  static void Store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V Splat(double x) { return _mm256_set1_pd(x); }
  template <class Mask>
  static V Select(Mask m, V a, V b) {
    return m ? a : b;
  }
  static V Sin(V x) { return _ZGVdN4v_sin(x); }
  static V Cos(V x) { return _ZGVdN4v_cos(x); }
  static V Tan(V x) { return _ZGVdN4v_tan(x); }
  static V Atan(V x) { return _ZGVdN4v_atan(x); }
  static V Asin(V x) { return _ZGVdN4v_asin(x); }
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

#else

namespace forecast::lanes {
void PlanetLongitudesAvx2(const PlanetInput& in, double out[kPlanetLanes]) {
  PlanetLongitudesScalar(in, out);
}
void SinCosAvx2(const double angle[kBaseAngles], double sine[kBaseAngles],
                double cosine[kBaseAngles]) {
  SinCosScalar(angle, sine, cosine);
}
}  // namespace forecast::lanes

#endif
