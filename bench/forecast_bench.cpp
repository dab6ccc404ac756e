// Timing of the forecast calculations.
#include <benchmark/benchmark.h>

#include "forecast/calendar.h"
#include "forecast/ephemeris.h"

namespace {

// One ephemeris call per date, walking through the years day by day.
void BM_ComputePositions(benchmark::State& state) {
  int year = 1950;
  int dayNumber = 1;
  for (auto _ : state) {
    const forecast::MonthDay md = forecast::MonthAndDay(year, dayNumber);
    benchmark::DoNotOptimize(forecast::ComputePositions(year, md.month, md.day));
    const forecast::YearDay next = forecast::CarryDayNumber(year, dayNumber + 1);
    year = next.year > 2050 ? 1950 : next.year;
    dayNumber = next.dayNumber;
  }
}
BENCHMARK(BM_ComputePositions);

// One series evaluation, the largest table.
void BM_EvaluateSaturnDeltaE(benchmark::State& state) {
  const forecast::SeriesSymbols symbols = forecast::PerturbationSymbols(0.85);
  for (auto _ : state) {
    benchmark::DoNotOptimize(forecast::EvaluateSeries(forecast::Series::kSaturnDeltaE, symbols));
  }
}
BENCHMARK(BM_EvaluateSaturnDeltaE);

// One whole report period of the forecast calculations (progressed chart, house cusps
// and the aspect search) goes here once ComputeForecastChart and FindAspectEvents exist:
// BENCHMARK(BM_ForecastPeriod);

}  // namespace
