// The forecast ephemeris against the reference library, in the same run: one date
// after another, day by day and 146 days apart, for each way of evaluating the
// planets; and the check of the fast evaluation against the term-by-term one on
// every day from 1700 to 2300.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/ephemeris/ephemeris_lanes.h"
#include "astro/ephemeris/positions_lanes.h"

namespace {

using forecast::EphemerisPath;

// Dates from 1 January 1950 on, `step` days apart, back to the start after 2050.
struct DateWalk {
  int step = 1;
  int year = 1950;
  int dayNumber = 1;
  void Next() {
    const forecast::YearDay next = forecast::CarryDayNumber(year, dayNumber + step);
    year = next.year;
    dayNumber = next.dayNumber;
    if (year > 2050) {
      year = 1950;
      dayNumber = 1;
    }
  }
};

// Both date patterns by every path.
void StepsAndPaths(benchmark::internal::Benchmark* b) {
  b->ArgNames({"step", "path"});
  for (const EphemerisPath path :
       {EphemerisPath::kBest, EphemerisPath::kAvx2, EphemerisPath::kScalar}) {
    for (const int step : {1, 146}) b->Args({step, static_cast<int>(path)});
  }
}

// Our positions of the walk's date, then the walk goes on.
void OurDate(DateWalk& walk) {
  const forecast::MonthDay md = forecast::MonthAndDay(walk.year, walk.dayNumber);
  benchmark::DoNotOptimize(forecast::ComputePositions(walk.year, md.month, md.day));
  walk.Next();
}

void BM_ComputePositions(benchmark::State& state) {
  const auto path = static_cast<EphemerisPath>(state.range(1));
  if (!forecast::SetEphemerisPath(path)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  DateWalk walk{static_cast<int>(state.range(0))};
  for (auto _ : state) OurDate(walk);
  forecast::SetEphemerisPath(EphemerisPath::kBest);
}
BENCHMARK(BM_ComputePositions)->Apply(StepsAndPaths);

// The planets' lanes alone, by lane set, on the elements of 64 instants spread over
// the orbits (every branch of the wraps is taken).
void BM_PlanetLanes(benchmark::State& state) {
  const auto set = static_cast<forecast::lanes::LaneSet>(state.range(0));
  if (!forecast::lanes::LaneSetAvailable(set)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  constexpr double kE[8] = {0.2056, 0.0068, 0.0934, 0.0484, 0.0557, 0.0472, 0.0086, 0.2502};
  constexpr double kA[8] = {0.387, 0.723, 1.524, 5.203, 9.555, 19.218, 30.11, 39.44};
  constexpr double kI[8] = {7.0, 3.39, 1.85, 1.31, 2.49, 0.77, 1.77, 17.17};
  constexpr double kNode[8] = {48.3, 76.7, 49.6, 100.4, 113.7, 74.0, 131.8, 109.9};
  std::array<forecast::lanes::PlanetInput, 64> inputs{};
  for (int n = 0; n < 64; ++n) {
    forecast::lanes::PlanetInput& in = inputs[n];
    for (int k = 0; k < 8; ++k) {
      in.L[k] = std::fmod(37.0 * n + 53.0 * k, 360.0);
      in.M[k] = std::fmod(41.0 * n + 29.0 * k + 11, 360.0);
      in.e[k] = kE[k];
      in.a[k] = kA[k];
      in.i[k] = kI[k];
      in.node[k] = kNode[k];
      in.deltaR[k] = 1e-5;
      in.deltaL[k] = 1e-3;
      in.final[k] = 0;
    }
    in.sunLongitude = std::fmod(17.0 * n, 360.0);
    in.sunRadius = 0.99;
  }
  double out[forecast::lanes::kPlanetLanes];
  int n = 0;
  for (auto _ : state) {
    forecast::lanes::PlanetLongitudes(set, inputs[n], out);
    benchmark::DoNotOptimize(out);
    n = (n + 1) & 63;
  }
}
BENCHMARK(BM_PlanetLanes)
    ->ArgName("set")
    ->Arg(static_cast<int>(forecast::lanes::LaneSet::kAvx512))
    ->Arg(static_cast<int>(forecast::lanes::LaneSet::kAvx2))
    ->Arg(static_cast<int>(forecast::lanes::LaneSet::kScalar));

// The term-by-term evaluation the fast one replaced.
void BM_ComputePositionsReference(benchmark::State& state) {
  DateWalk walk{static_cast<int>(state.range(0))};
  for (auto _ : state) {
    const forecast::MonthDay md = forecast::MonthAndDay(walk.year, walk.dayNumber);
    benchmark::DoNotOptimize(forecast::ComputePositionsReference(
        forecast::JulianDay(walk.year, md.month, md.day), walk.year));
    walk.Next();
  }
}
BENCHMARK(BM_ComputePositionsReference)->ArgName("step")->Arg(1)->Arg(146);

// The library with its ephemeris files: the Sun to Pluto and the mean node,
// geometric positions of the mean equinox of date, and the sidereal time.
// The library's positions of the walk's date, then the walk goes on; false (and
// the library's message in `error`) where the library fails.
bool LibraryDate(DateWalk& walk, char error[AS_MAXCH]) {
  static char path[] = "/usr/share/libswe/ephe";
  static const bool once = (swe_set_ephe_path(path), true);
  (void)once;
  const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NONUT;
  const forecast::MonthDay md = forecast::MonthAndDay(walk.year, walk.dayNumber);
  const double jd = forecast::JulianDay(walk.year, md.month, md.day);
  double xx[6];
  for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body) {
    if (swe_calc_ut(jd, body, flags, xx, error) < 0) return false;
    benchmark::DoNotOptimize(xx[0]);
  }
  benchmark::DoNotOptimize(swe_sidtime(jd));
  walk.Next();
  return true;
}

void BM_SwissEphemeris(benchmark::State& state) {
  DateWalk walk{static_cast<int>(state.range(0))};
  char error[AS_MAXCH];
  for (auto _ : state) {
    if (!LibraryDate(walk, error)) {
      state.SkipWithError(error);
      return;
    }
  }
}
BENCHMARK(BM_SwissEphemeris)->ArgName("step")->Arg(1)->Arg(146);

// Ours and the library in turn on the same block of dates, block after block, so
// that both see the machine at the same speed: this VM's speed moves between
// levels from second to second, and two benchmarks run one after the other can
// meet different levels. Reports the ratio of the summed times.
void BM_PairedRatio(benchmark::State& state) {
  const auto path = static_cast<EphemerisPath>(state.range(1));
  if (!forecast::SetEphemerisPath(path)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  constexpr int kBlock = 256;
  DateWalk ourWalk{static_cast<int>(state.range(0))};
  DateWalk libraryWalk = ourWalk;
  double ours = 0;
  double library = 0;
  char error[AS_MAXCH];
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int n = 0; n < kBlock; ++n) OurDate(ourWalk);
    const auto middle = Clock::now();
    for (int n = 0; n < kBlock; ++n) {
      if (!LibraryDate(libraryWalk, error)) {
        state.SkipWithError(error);
        return;
      }
    }
    const auto end = Clock::now();
    ours += std::chrono::duration<double, std::nano>(middle - start).count();
    library += std::chrono::duration<double, std::nano>(end - middle).count();
  }
  const double dates = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ours_ns"] = ours / dates;
  state.counters["library_ns"] = library / dates;
  state.counters["ratio"] = ours / library;
  forecast::SetEphemerisPath(EphemerisPath::kBest);
}
BENCHMARK(BM_PairedRatio)->Apply(StepsAndPaths);

// The series alone, by each lane width: every table summed from the sines and
// cosines of the lane bases, for 1,024 consecutive days taken in turn.
void BM_EvaluateAllSeries(benchmark::State& state) {
  using forecast::SeriesSymbol;
  constexpr SeriesSymbol kOrder[forecast::kSeriesBaseAngles] = {
      SeriesSymbol::kP,  SeriesSymbol::kQ,  SeriesSymbol::kS,  SeriesSymbol::kG, SeriesSymbol::kM,
      SeriesSymbol::kM1, SeriesSymbol::kM2, SeriesSymbol::kM4, SeriesSymbol::kM5};
  using Evaluate = void (*)(const forecast::SeriesBase&, forecast::PlanetLaneSums&);
  const Evaluate kWays[] = {forecast::EvaluateAllSeries<forecast::lanes::LaneSet::kScalar>,
                            forecast::EvaluateAllSeries<forecast::lanes::LaneSet::kAvx2>,
                            forecast::EvaluateAllSeries<forecast::lanes::LaneSet::kAvx512>};
  const auto path = static_cast<EphemerisPath>(state.range(0));
  if (!forecast::EphemerisPathAvailable(path)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  const Evaluate evaluate =
      kWays[static_cast<int>(path) - static_cast<int>(EphemerisPath::kScalar)];
  std::vector<forecast::SeriesBase> bases(1024);
  for (std::size_t day = 0; day < bases.size(); ++day) {
    const forecast::SeriesSymbols s =
        forecast::PerturbationSymbols(0.5 + static_cast<double>(day) / 36525);
    double angle[forecast::kSeriesBaseAngles];
    for (int k = 0; k < forecast::kSeriesBaseAngles; ++k) angle[k] = s[kOrder[k]];
    double laneAngle[forecast::kSeriesLaneCapacity];
    forecast::SeriesLaneAnglesOf(angle, laneAngle);
    std::copy_n(angle, forecast::kSeriesBaseAngles, bases[day].angle);
    for (int k = 0; k < forecast::kSeriesLaneCapacity; ++k) {
      bases[day].sin[k] = std::sin(laneAngle[k]);
      bases[day].cos[k] = std::cos(laneAngle[k]);
    }
    bases[day].nu = s.nu;
  }
  std::size_t day = 0;
  for (auto _ : state) {
    forecast::PlanetLaneSums sums;
    evaluate(bases[day], sums);
    benchmark::DoNotOptimize(sums);
    day = (day + 1) % bases.size();
  }
}
BENCHMARK(BM_EvaluateAllSeries)
    ->ArgName("path")
    ->Arg(static_cast<int>(EphemerisPath::kAvx512))
    ->Arg(static_cast<int>(EphemerisPath::kAvx2))
    ->Arg(static_cast<int>(EphemerisPath::kScalar));

double CircularDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// Every day from 1700 to 2300 by every available path: the largest difference from
// the term-by-term evaluation, which must stay within 1e-9°.
void BM_FullSweepCheck(benchmark::State& state) {
  const auto path = static_cast<EphemerisPath>(state.range(0));
  if (!forecast::SetEphemerisPath(path)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    for (int year = 1700; year <= 2300; ++year) {
      const int days = 365 + forecast::IsLeapYear(year);
      for (int dayNumber = 1; dayNumber <= days; ++dayNumber) {
        const forecast::MonthDay md = forecast::MonthAndDay(year, dayNumber);
        const double jd = forecast::JulianDay(year, md.month, md.day);
        const forecast::PositionSet fast = forecast::ComputePositionsAt(jd, year);
        const forecast::PositionSet reference = forecast::ComputePositionsReference(jd, year);
        for (int k = forecast::kMercury; k <= forecast::kMoon; ++k) {
          worst = std::max(worst, CircularDifference(fast.longitude[k], reference.longitude[k]));
        }
        worst = std::max(worst, CircularDifference(fast.moonNode, reference.moonNode));
        worst = std::max(worst, std::fabs(fast.siderealTime0h - reference.siderealTime0h));
      }
    }
  }
  forecast::SetEphemerisPath(EphemerisPath::kBest);
  state.counters["worst_deg"] = worst;
  if (worst > 1e-9) state.SkipWithError("a position differs from the reference by more than 1e-9°");
}
BENCHMARK(BM_FullSweepCheck)
    ->ArgName("path")
    ->Arg(static_cast<int>(EphemerisPath::kBest))
    ->Arg(static_cast<int>(EphemerisPath::kAvx2))
    ->Arg(static_cast<int>(EphemerisPath::kScalar))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
