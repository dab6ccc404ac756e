// The positions with four-lane AVX2 vectors: the set-up and the series here, the
// planets' lanes in ephemeris_avx2.cpp. Built with AVX2 and FMA enabled; called
// only when the processor has them.
#include "forecast/positions_lanes.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

namespace forecast {
namespace {

struct Avx2 {
  typedef double V __attribute__((vector_size(32)));
  static V Splat(double x) { return V{} + x; }
  static V Floor(V x) { return _mm256_floor_pd(x); }
  static void SinCos(const double angle[lanes::kBaseAngles], double sine[lanes::kBaseAngles],
                     double cosine[lanes::kBaseAngles]) {
    lanes::SinCosAvx2(angle, sine, cosine);
  }
  static void Planets(const lanes::PlanetInput& in, double out[lanes::kPlanetLanes]) {
    lanes::PlanetLongitudesAvx2(in, out);
  }
};

}  // namespace

PositionSet ComputePositionsAvx2(double julianDay, int year) {
  return PositionsInLanes<Avx2>(julianDay, year);
}

void EvaluateAllSeriesAvx2(const SeriesBase& base, SeriesSums& sums) {
  SumAllSeries<Avx2::V>(base, sums);
}

}  // namespace forecast

#else

namespace forecast {
PositionSet ComputePositionsAvx2(double julianDay, int year) {
  return ComputePositionsScalar(julianDay, year);
}
void EvaluateAllSeriesAvx2(const SeriesBase& base, SeriesSums& sums) {
  EvaluateAllSeriesScalar(base, sums);
}
}  // namespace forecast

#endif
