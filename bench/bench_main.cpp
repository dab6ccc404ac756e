// The benchmarks' main: Google Benchmark's own, then the table of the ephemeris
// against the reference library, from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/ephemeris/ephemeris.h"

namespace {

// The console report, keeping the time per iteration of every benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The base class prints the usual console lines; the maps then gather results over successive
  // calls, keyed by the run name without an aggregate suffix.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark, else its one run.
    for (const Run& run : runs) {
      // A failed or skipped benchmark leaves no entry, so the tables show a dash or drop its row.
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // With five repetitions the five single runs are passed over, as are the mean and the
      // deviation, and the median is stored. Without repetitions the one run is stored.
      if (run.run_type == Run::RT_Iteration ? run.repetitions > 1 : !median) continue;
      // The adjusted time is in the benchmark's own unit: 1.5 microseconds becomes 1.5 * 1e9 / 1e6
      // = 1500 ns.
      nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime() *
                                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) {
        counters[run.run_name.str()][name] = counter.value;
      }
    }
  }
  std::map<std::string, double> nanoseconds;
  // By benchmark name, then counter name; runs without counters have no entry.
  std::map<std::string, std::map<std::string, double>> counters;
};

// The paths in the tables' columns, and the names of the benchmarks' arguments.
struct Column {
  const char* title;
  forecast::EphemerisPath path;
};
constexpr Column kColumns[] = {{"best", forecast::EphemerisPath::kBest},
                               {"AVX2", forecast::EphemerisPath::kAvx2},
                               {"scalar", forecast::EphemerisPath::kScalar}};
// Must spell the arguments as Google Benchmark does from the names and order set in StepsAndPaths,
// or the lookups find nothing.
std::string StepAndPath(int step, forecast::EphemerisPath path) {
  return "/step:" + std::to_string(step) + "/path:" + std::to_string(static_cast<int>(path));
}
// Any step other than 1 gets the second label, so a new step in the loops below needs its own
// label here.
const char* DatesOf(int step) {
  return step == 1 ? "day by day" : "146 days apart";
}

void PrintRatios(const std::map<std::string, double>& ns) {
  bool header = false;
  for (const int step : {1, 146}) {
    const auto library = ns.find("BM_SwissEphemeris/step:" + std::to_string(step));
    // The library's time is the divisor of each ratio, so without it (a filter left it out, say)
    // the row is dropped. The header waits for the first row that can be printed.
    if (library == ns.end()) continue;
    if (!header) {
      std::printf("\nComputePositions against the reference library, ns per date (ratio)\n");
      std::printf("%-16s %10s", "dates", "library");
      for (const Column& c : kColumns) std::printf(" %18s", c.title);
      std::printf(" %18s\n", "term by term");
      header = true;
    }
    std::printf("%-16s %10.1f", DatesOf(step), library->second);
    for (const Column& c : kColumns) {
      const auto ours = ns.find("BM_ComputePositions" + StepAndPath(step, c.path));
      if (ours == ns.end()) {
        std::printf(" %18s", "-");
      } else {
        // Below 1 means faster than the library: 500 ns against 10000 gives 0.0500.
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

// The paired runs: ours and the library in turn on the same blocks of dates.
void PrintPairedRatios(const std::map<std::string, std::map<std::string, double>>& counters) {
  bool header = false;
  for (const int step : {1, 146}) {
    for (const Column& c : kColumns) {
      const auto run = counters.find("BM_PairedRatio" + StepAndPath(step, c.path));
      // BM_PairedRatio sets its three counters together, so finding the ratio means the at() calls
      // below will not throw.
      if (run == counters.end() || !run->second.contains("ratio")) continue;
      if (!header) {
        std::printf("\nThe same in turn on the same blocks of dates, ns per date (ratio)\n");
        std::printf("%-16s %-8s %10s %10s %8s\n", "dates", "path", "library", "ours", "ratio");
        header = true;
      }
      // With repetitions each counter is a median of its own, so the ratio shown may differ
      // slightly from the quotient of the two times beside it.
      std::printf("%-16s %-8s %10.1f %10.1f %8.4f\n", DatesOf(step), c.title,
                  run->second.at("library_ns"), run->second.at("ours_ns"), run->second.at("ratio"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows; whatever is left is reported and ends the program
  // before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The maps are complete only after the run has returned, so the tables come last.
  PrintRatios(reporter.nanoseconds);
  PrintPairedRatios(reporter.counters);
  return 0;
}
