// One chart pass into the framebuffer (headless screen): the tables, the wheel, the
// glyphs, the aspect lines and every flood fill, for the sample chart.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "chart/chart_program.h"
#include "platform/graphics.h"

namespace {

void BM_ChartPass(benchmark::State& state) {
  const char* previous = getcwd(nullptr, 0);
  if (chdir(ASTRO_BENCH_DATA_DIR) != 0) {
    state.SkipWithError("no sample data directory (build the data first)");
    return;
  }
  static chart::ChartState chartState;
  chart::LoadChartData(chartState);
  if (!chart::StartChartScreen(chartState)) {
    state.SkipWithError("the headless screen did not start");
    return;
  }
  for (auto _ : state) {
    gfx::ClearDevice();
    chart::DrawChartPass(chartState);
    benchmark::DoNotOptimize(gfx::Framebuffer());
  }
  gfx::CloseGraph();
  if (previous != nullptr && chdir(previous) != 0) state.SkipWithError("cannot go back");
  free(const_cast<char*>(previous));
}
BENCHMARK(BM_ChartPass)->Unit(benchmark::kMicrosecond);

}  // namespace
