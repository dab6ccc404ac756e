// The series summed four tables at a time with AVX2 vectors. Built with AVX2 and FMA
// enabled; called only when the processor has them.
#include "forecast/perturbation_series.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include "forecast/perturbation_series_lanes.h"

namespace forecast {

void EvaluateAllSeriesAvx2(const SeriesBase& base, SeriesSums& sums) {
  typedef double V __attribute__((vector_size(32)));
  SumAllSeries<V>(base, sums);
}

}  // namespace forecast

#else

namespace forecast {
void EvaluateAllSeriesAvx2(const SeriesBase& base, SeriesSums& sums) {
  EvaluateAllSeriesScalar(base, sums);
}
}  // namespace forecast

#endif
