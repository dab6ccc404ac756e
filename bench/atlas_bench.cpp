// The atlas searches and the cast of natal: a place by its name, the place nearest
// to coordinates, and a whole chart (bodies, both cusp sets, the house table).
#include <benchmark/benchmark.h>

#include "astro/casting.h"
#include "formats/atlas.h"
#include "platform/cp866.h"

namespace {

void BM_AtlasSearchByName(benchmark::State& state) {
  const std::string name = dos::Utf8ToCp866("Мурманск");
  for (auto _ : state) benchmark::DoNotOptimize(natal::FindAtlasPlaces(name));
}
BENCHMARK(BM_AtlasSearchByName)->Unit(benchmark::kMicrosecond);

void BM_AtlasNearestPlace(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(natal::NearestAtlasPlace(56.87, 35.90));
}
BENCHMARK(BM_AtlasNearestPlace)->Unit(benchmark::kMicrosecond);

void BM_NatalCast(benchmark::State& state) {
  natal::CastRequest request;
  request.chartName = "BENCH";
  request.moment = 474526800;  // 15.01.1985 05:00 UT
  request.birth = {"MURMANSK", 33.05, 68.58};
  request.residenceIsBirthPlace = true;
  request.offsetSeconds = 3 * 3600;
  for (auto _ : state) benchmark::DoNotOptimize(natal::Cast(request));
}
BENCHMARK(BM_NatalCast)->Unit(benchmark::kMillisecond);

}  // namespace
