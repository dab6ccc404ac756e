// The benchmarks' main: Google Benchmark's own, then the table of the ephemeris
// against the reference library, from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "forecast/ephemeris.h"

namespace {

// The console report, keeping the time per iteration of every benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark, else its one run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration ? run.repetitions > 1 : !median) continue;
      nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime() *
                                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  std::map<std::string, double> nanoseconds;
};

void PrintRatios(const std::map<std::string, double>& ns) {
  const auto path = [](forecast::EphemerisPath p) { return std::to_string(static_cast<int>(p)); };
  struct Column {
    const char* title;
    forecast::EphemerisPath path;
  };
  const Column columns[] = {{"best", forecast::EphemerisPath::kBest},
                            {"AVX2", forecast::EphemerisPath::kAvx2},
                            {"scalar", forecast::EphemerisPath::kScalar}};
  bool header = false;
  for (const int step : {1, 146}) {
    const auto library = ns.find("BM_SwissEphemeris/step:" + std::to_string(step));
    if (library == ns.end()) continue;
    if (!header) {
      std::printf("\nComputePositions against the reference library, ns per date (ratio)\n");
      std::printf("%-16s %10s", "dates", "library");
      for (const Column& c : columns) std::printf(" %18s", c.title);
      std::printf(" %18s\n", "term by term");
      header = true;
    }
    std::printf("%-16s %10.1f", step == 1 ? "day by day" : "146 days apart", library->second);
    for (const Column& c : columns) {
      const auto ours =
          ns.find("BM_ComputePositions/step:" + std::to_string(step) + "/path:" + path(c.path));
      if (ours == ns.end()) {
        std::printf(" %18s", "-");
      } else {
        std::printf(" %9.1f (%.4f)", ours->second, ours->second / library->second);
      }
    }
    const auto reference = ns.find("BM_ComputePositionsReference/step:" + std::to_string(step));
    if (reference != ns.end()) {
      std::printf(" %9.1f (%.4f)", reference->second, reference->second / library->second);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatios(reporter.nanoseconds);
  return 0;
}
