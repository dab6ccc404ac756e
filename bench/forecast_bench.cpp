// Timing of the forecast calculations.
#include <benchmark/benchmark.h>

#include "forecast/calendar.h"
#include "forecast/ephemeris.h"
#include "forecast/event_search.h"
#include "forecast/forecast_chart.h"

namespace {

// One series evaluation, the largest table.
void BM_EvaluateSaturnDeltaE(benchmark::State& state) {
  const forecast::SeriesSymbols symbols = forecast::PerturbationSymbols(0.85);
  for (auto _ : state) {
    benchmark::DoNotOptimize(forecast::EvaluateSeries(forecast::Series::kSaturnDeltaE, symbols));
  }
}
BENCHMARK(BM_EvaluateSaturnDeltaE);

// A chart born 21 March 1985 at 12:30 in zone 3, living at 55.75° N.
forecast::NatalChart BenchChart() {
  forecast::NatalChart natal;
  natal.day = 21;
  natal.month = 3;
  natal.year = 1985;
  natal.localTime = 12.5f;
  natal.timeZone = 3;
  natal.residenceLatitude = 55.75f;
  natal.birthJulianDay = forecast::JulianDay(1985, 3, 21) + 9.5 / 24;
  const double bodies[16] = {211.5,   271.25, 194.125, 193.0625, 300.5, 15.25, 40.75,  348.5,
                             123.456, 0.5,    0,       60.25,    0,     100.5, 200.25, 150.125};
  const float motions[16] = {0.02f, 0.01f, -0.03f, 0.05f,  0.2f, 0.7f,  1.2f,  -0.5f,
                             13.2f, 0.99f, 0,      -0.05f, 0,    0.11f, 0.14f, 0};
  for (std::size_t k = 0; k < 16; ++k) {
    natal.bodyLongitude[k] = bodies[k];
    natal.bodyMotion[k] = motions[k];
  }
  const float cusps[7] = {0, 186.66f, 215.06f, 243.77f, 279.19f, 309.79f, 338.12f};
  for (std::size_t i = 1; i <= 6; ++i) {
    natal.natalCusp[i] = cusps[i];
    natal.natalCusp[i + 6] = cusps[i] + 180.0f > 360.0f ? cusps[i] - 180.0f : cusps[i] + 180.0f;
  }
  natal.localCusp = natal.natalCusp;
  return natal;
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
        forecast::ComputeProgressedChart(natal, period, mode, houseSystem);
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

}  // namespace
