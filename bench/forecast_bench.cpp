// Timing of the forecast calculations.
#include <benchmark/benchmark.h>

#include "astro/event_search.h"
#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/progressions.h"
#include "astro/transits.h"
#include "tests/forecast/natal_1985.h"

namespace {

// One series evaluation, the largest table.
void BM_EvaluateSaturnDeltaE(benchmark::State& state) {
  const forecast::SeriesSymbols symbols = forecast::PerturbationSymbols(0.85);
  for (auto _ : state) {
    benchmark::DoNotOptimize(forecast::EvaluateSeries(forecast::Series::kSaturnDeltaE, symbols));
  }
}
BENCHMARK(BM_EvaluateSaturnDeltaE);

forecast::NatalChart BenchChart() {
  return forecast_test::NatalBornIn1985({211.5, 271.25, 194.125, 193.0625, 300.5, 15.25, 40.75,
                                         348.5, 123.456, 0.5, 0, 60.25, 0, 100.5, 200.25, 150.125},
                                        {0.02f, 0.01f, -0.03f, 0.05f, 0.2f, 0.7f, 1.2f, -0.5f,
                                         13.2f, 0.99f, 0, -0.05f, 0, 0.11f, 0.14f, 0},
                                        {0, 186.66f, 215.06f, 243.77f, 279.19f, 309.79f, 338.12f});
}

// One whole report period of the calculations: the progressed or directed chart with
// its houses and the aspect search, for one period date after another. Arguments:
// the mode (1..4) and the house-system code (1 Koch, 2 Placidus, 3 equal from the
// ascendant, 4 equal from the midheaven).
void BM_ForecastPeriod(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int houseSystem = static_cast<int>(state.range(1));
  const forecast::NatalChart natal = BenchChart();
  forecast::CalendarDate period;
  period.year = 1995;
  period.month = 3;
  period.day = 21;
  for (auto _ : state) {
    const forecast::ProgressedResult result =
        forecast::ComputeForecastChart(natal, period, mode, houseSystem);
    benchmark::DoNotOptimize(forecast::FindAspectEvents(result.chart, natal, period, mode));
    period.year = period.year >= 2050 ? 1995 : period.year + 1;
  }
}
BENCHMARK(BM_ForecastPeriod)
    ->ArgNames({"mode", "houses"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({1, 4})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Args({4, 1})
    ->Args({4, 2});

// One transit period: the search of every pass on Swiss Ephemeris and their dates,
// period after period (a year from 1995 to 2050, a month through those years).
// Argument: the mode (5 the year's bodies, 6 the month's).
void BM_TransitPeriod(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  forecast::NatalChart natal = BenchChart();
  natal.localCusp = natal.natalCusp;
  const forecast::NatalPoints points = forecast::TransitNatalPoints(natal);
  forecast::CalendarDate period = forecast::Date(21, 3, 1995);
  std::size_t events = 0;
  for (auto _ : state) {
    const forecast::TransitPeriod p = forecast::TransitPeriodOf(mode, period, natal.timeZone);
    const forecast::TransitSearch search = forecast::FindTransitPasses(
        forecast::TransitBodies(mode), points, p.startUt, p.endUt, natal.timeZone);
    events += forecast::TransitEvents(search.passes, natal.timeZone).size();
    period = forecast::TransitPeriodEnd(mode, period);
    if (period.year > 2050) period.year = 1995;
  }
  state.counters["events"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TransitPeriod)->ArgNames({"mode"})->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
