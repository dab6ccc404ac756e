// The positions with eight-lane AVX-512 vectors: the set-up and the series here, the
// planets' lanes in ephemeris_avx512.cpp. Built with AVX-512 enabled; called only
// when the processor has it.
#include "forecast/positions_lanes.h"

#if defined(__x86_64__) && defined(__AVX512F__)
#include <immintrin.h>

namespace forecast {
namespace {

struct Avx512 {
  typedef double V __attribute__((vector_size(64)));
  static V Splat(double x) { return V{} + x; }
  static V Floor(V x) { return _mm512_floor_pd(x); }
  static void SinCos(const double angle[lanes::kBaseAngles], double sine[lanes::kBaseAngles],
                     double cosine[lanes::kBaseAngles]) {
    lanes::SinCosAvx512(angle, sine, cosine);
  }
  static void Planets(const lanes::PlanetInput& in, double out[lanes::kPlanetLanes]) {
    lanes::PlanetLongitudesAvx512(in, out);
  }
};

}  // namespace

PositionSet ComputePositionsAvx512(double julianDay, int year) {
  return PositionsInLanes<Avx512>(julianDay, year);
}

void EvaluateAllSeriesAvx512(const SeriesBase& base, SeriesSums& sums) {
  SumAllSeries<Avx512::V>(base, sums);
}

}  // namespace forecast

#else

namespace forecast {
PositionSet ComputePositionsAvx512(double julianDay, int year) {
  return ComputePositionsScalar(julianDay, year);
}
void EvaluateAllSeriesAvx512(const SeriesBase& base, SeriesSums& sums) {
  EvaluateAllSeriesScalar(base, sums);
}
}  // namespace forecast

#endif
