// A run of natal on the delivered data set, and what every run must leave: no
// replacement left unfinished, a chart set that is the old one or one the chart
// and forecast programs read, geo.dta with every place it had.
#pragma once

#include <swephexp.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/chart_state.h"
#include "formats/geo_places.h"
#include "formats/input_files.h"
#include "natal/program.h"
#include "platform/console/console_capture.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

inline std::string ReadNatalFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chart set of a directory, a missing file as "-".
inline std::vector<std::string> ChartSetOf(const std::filesystem::path& dir) {
  std::vector<std::string> set;
  for (const char* name : {"org1.dta", "orgd.dta", "hsystem.dta", "st.dta", "NPH.DTA"}) {
    std::error_code ec;
    set.push_back(std::filesystem::exists(dir / name, ec) ? ReadNatalFile(dir / name) : "-");
  }
  return set;
}

// Once per process, from LLVMFuzzerInitialize: the working directory
// (EnterWorkDirectory); what natal says goes nowhere (the fuzzer's own report goes
// to standard error through its own stream), and the user's data directory lies in
// the working directory, so that nothing is written beside it.
inline void EnterNatalWorkDirectory() {
  EnterWorkDirectory();
  static std::ofstream nowhere;
  std::cout.rdbuf(nowhere.rdbuf());
  std::cerr.rdbuf(nowhere.rdbuf());
  if (std::freopen("/dev/null", "w", stdout) == nullptr) Finding("no /dev/null");
  const std::string user = std::filesystem::current_path().string() + "/user-data";
  setenv("XDG_DATA_HOME", user.c_str(), 1);
}

// A chart set that natal wrote: the chart program's start and the forecast's
// reading must take it.
inline void CheckReadable(const std::filesystem::path& dir) {
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  auto state = std::make_unique<chart::ChartState>();
  const int chartStatus = RunSession([&] { chart::LoadChartData(*state); });
  forecast::NatalChart natal;
  forecast::NphTable nph;
  const int forecastStatus = RunSession([&] {
    forecast::LoadNphTable(nph);
    forecast::LoadNatalChart(natal);
  });
  std::filesystem::current_path(back);
  if (chartStatus != 0)
    Finding("the chart program cannot read what natal wrote in " + dir.string());
  if (forecastStatus != 0) Finding("the forecast cannot read what natal wrote in " + dir.string());
}

inline void CheckNoReplacementLeft(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.path().filename().string().rfind(".natal-", 0) == 0) {
      Finding("a replacement left behind: " + e.path().string());
    }
  }
}

// The chart directories below the working one that a run may have written
// (--dir, or the directory typed at its question): every directory but the text
// folders and the user's data.
inline std::vector<std::filesystem::path> ChartDirectoriesBelow() {
  std::vector<std::filesystem::path> dirs;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(".", ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (it.depth() == 0 && (name == "HH" || name == "HHB" || name == "user-data")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec) && !it->is_symlink(ec)) dirs.push_back(it->path());
  }
  return dirs;
}

// The ephemeris library keeps its files open from one call to the next: they are
// closed by the library itself at the end of each run, before the harness closes
// what a run left open, and its path is set again after that (which may open a
// file of its own, kept from then on).
inline void SetEphemerisPath() {
  const char* env = std::getenv("SE_EPHE_PATH");
  const std::string path = env != nullptr && *env != '\0' ? env : "/usr/share/libswe/ephe";
  swe_set_ephe_path(path.c_str());
}

// One natal run in the working directory.
template <class Run>
void RunNatalChecked(Run run) {
  const std::vector<std::string> before = ChartSetOf(".");
  const std::vector<natal::ChartPlace> places = natal::GeoPlaces(ReadNatalFile("geo.dta"));
  con::CaptureReset();
  const int status = RunSession([&] {
    try {
      run();
    } catch (...) {
      swe_close();
      throw;
    }
    swe_close();
  });
  SetEphemerisPath();
  CheckNoReplacementLeft(".");
  const std::vector<std::string> after = ChartSetOf(".");
  if (after != before) {
    if (status != 0) Finding("a failed run changed the chart set");
    CheckReadable(".");
  }
  const std::vector<natal::ChartPlace> now = natal::GeoPlaces(ReadNatalFile("geo.dta"));
  for (const natal::ChartPlace& p : places) {
    bool kept = false;
    for (const natal::ChartPlace& q : now) {
      kept = kept || (q.name == p.name && q.longitude == p.longitude && q.latitude == p.latitude);
    }
    if (!kept) Finding("geo.dta lost the place " + p.name);
  }
  for (const std::filesystem::path& dir : ChartDirectoriesBelow()) {
    if (dir.filename().string().rfind(".natal-", 0) == 0) continue;  // reported above
    CheckNoReplacementLeft(dir);
    std::error_code ec;
    if (status == 0 && std::filesystem::exists(dir / "org1.dta", ec)) CheckReadable(dir);
  }
}

// One natal run on the working directory reset (ResetWorkDirectory with
// `replaced`): the command line `args` (the program's name first), `keys` the keys
// it is given.
inline void RunNatalWith(std::vector<std::string> args, const std::vector<std::uint8_t>& keys = {},
                         const FileSet& replaced = {}) {
  ResetWorkDirectory(replaced);
  kbd::ScriptClear();
  ScriptBytes(keys.data(), keys.size());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  RunNatalChecked([&] { natal::NatalMain(static_cast<int>(args.size()), argv.data()); });
}

}  // namespace fuzz
