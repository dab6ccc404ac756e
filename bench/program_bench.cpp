// The real programs as a user starts them, in a copy of the sample data directory:
// the forecast program for 1, 10, 100 and 1,000 periods with its keys piped in, and
// the chart program up to its first drawn frame under the X display of DISPLAY
// (an Xvfb, say), with its peak resident memory.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh copy of the sample data directory, removed at the end.
struct WorkDirectory {
  fs::path path;
  WorkDirectory() {
    // In TMPDIR when set: on a tmpfs (TMPDIR=/dev/shm) the forecast's report files
    // cost no disk flushes, and the figures show the program's own work.
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/astro-bench-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) return;
    path = name;
    fs::copy(ASTRO_BENCH_DATA_DIR, path, fs::copy_options::recursive);
  }
  ~WorkDirectory() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// Starts `program` in `directory` with the standard input from `input` (a file) and
// the output discarded.
pid_t Start(const char* program, const fs::path& directory, const fs::path& input) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(directory.c_str()) != 0) _exit(127);
  const int in = input.empty() ? open("/dev/null", O_RDONLY) : open(input.c_str(), O_RDONLY);
  const int out = open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0) _exit(127);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(out, STDERR_FILENO);
  execl(program, program, static_cast<char*>(nullptr));
  _exit(127);
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The forecast program: the first progression, the ordinary forecast on screen, a
// date, then one key per period; the end of the keys ends the program.
void BM_ForecastProgram(benchmark::State& state) {
  const int periods = static_cast<int>(state.range(0));
  WorkDirectory work;
  if (work.path.empty()) {
    state.SkipWithError("no work directory");
    return;
  }
  const fs::path keys = work.path / "keys.in";
  {
    std::string text = "\r\r\r21.03.1995\r";
    text.append(static_cast<std::size_t>(periods), ' ');
    FILE* f = std::fopen(keys.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  double cpuSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Start(ASTRO_BENCH_FORECAST, work.path, keys);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the forecast program failed");
      return;
    }
    cpuSeconds += CpuSeconds(usage);
  }
  // The wall time per period, and the program's own processor time per period
  // (user and system), which a busy machine does not stretch.
  state.counters["per_period"] = benchmark::Counter(
      static_cast<double>(periods),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["cpu_per_period"] = cpuSeconds / static_cast<double>(state.iterations()) / periods;
}
BENCHMARK(BM_ForecastProgram)
    ->ArgName("periods")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// True when the window shows anything but black along its middle row.
bool WindowDrawn(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  XImage* row =
      XGetImage(display, window, 0, attributes.height / 2, attributes.width, 1, AllPlanes, ZPixmap);
  if (row == nullptr) return false;
  bool drawn = false;
  for (int x = 0; x < attributes.width && !drawn; ++x) drawn = XGetPixel(row, x, 0) != 0;
  XDestroyImage(row);
  return drawn;
}

// The top-level windows that were not there before.
std::vector<Window> NewWindows(Display* display, const std::vector<Window>& before) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) {
      bool old = false;
      for (const Window w : before) old = old || w == children[i];
      if (!old) found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}

// The chart program from its start to its first drawn frame; then it is ended and its
// peak resident memory read.
void BM_ChartStartUp(benchmark::State& state) {
  Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  if (display == nullptr) {
    state.SkipWithError("no X display (run under Xvfb with DISPLAY set)");
    return;
  }
  WorkDirectory work;
  double peakMiB = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const std::vector<Window> before = NewWindows(display, {});
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Start(ASTRO_BENCH_CHART, work.path, {});
    bool drawn = false;
    bool ended = false;
    int status = 0;
    rusage usage{};
    while (!drawn && !ended &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      for (const Window w : NewWindows(display, before)) drawn = drawn || WindowDrawn(display, w);
      if (!drawn) usleep(200);
      ended = wait4(pid, &status, WNOHANG, &usage) == pid;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ended) {
      kill(pid, SIGTERM);
      wait4(pid, &status, 0, &usage);
    }
    if (!drawn) {
      // The loop ends at its next check; the iteration still needs a time.
      state.SkipWithError(ended ? "the chart program ended before its window was drawn"
                                : "the chart window was not drawn within 10 s");
      state.SetIterationTime(seconds);
      continue;
    }
    state.SetIterationTime(seconds);
    peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024);
    cpuSeconds += CpuSeconds(usage);
  }
  state.counters["peak_MiB"] = peakMiB;
  state.counters["cpu_ms"] = 1000 * cpuSeconds / static_cast<double>(state.iterations());
  XCloseDisplay(display);
}
BENCHMARK(BM_ChartStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
