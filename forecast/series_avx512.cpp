// The series summed eight tables at a time with AVX-512 vectors. Built with AVX-512
// enabled; called only when the processor has it.
#include "forecast/perturbation_series.h"

#if defined(__x86_64__) && defined(__AVX512F__)
#include "forecast/perturbation_series_lanes.h"

namespace forecast {

void EvaluateAllSeriesAvx512(const SeriesBase& base, SeriesSums& sums) {
  typedef double V __attribute__((vector_size(64)));
  SumAllSeries<V>(base, sums);
}

}  // namespace forecast

#else

namespace forecast {
void EvaluateAllSeriesAvx512(const SeriesBase& base, SeriesSums& sums) {
  EvaluateAllSeriesScalar(base, sums);
}
}  // namespace forecast

#endif
