// A whole run of the chart program on the headless screen with scripted keys, and
// the check that the user's files it writes stay readable.
#pragma once

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_program.h"
#include "formats/geo_file.h"
#include "formats/settings_file.h"
#include "platform/keyboard_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

// The program from start-up to its end (or to the end of the scripted keys).
inline int RunChartSession() {
  auto state = std::make_unique<chart::ChartState>();
  return RunSession([&] { chart::RunChart(*state); });
}

// geo.dta and conf.dta as the program reads them: true when they read without error.
inline bool GeoReadable() {
  return RunSession([] { chart::FindGeoPlace("\x01 no such place"); }) == 0;
}
inline bool SettingsReadable() {
  chart::ChartSettings settings;
  return RunSession([&] { chart::LoadSettings(settings, "conf.dta"); }) == 0;
}

// True when a line holds exactly `count` decimal numbers separated by blanks.
inline bool NumberLine(std::string_view line, int count) {
  int found = 0;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::string_view token = line.substr(0, line.find(' '));
    line.remove_prefix(token.size());
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return false;
    ++found;
  }
  return found == count;
}

// geo.dta as the program writes it: records of three CR LF ended lines, a name,
// two coordinates and the rounded longitude (empty lines after them allowed). (A file cut short in
// a record reads without error, the missing numbers as 0, but a record appended to it could not be
// read; such a file is damaged before the run.)
inline bool GeoWellFormed() {
  std::ifstream in("geo.dta", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) return false;
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  // Empty lines at the end are no record (an append goes before them).
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < lines.size(); i += 3) {
    if (!NumberLine(lines[i + 1], 2) || !NumberLine(lines[i + 2], 1)) return false;
  }
  return true;
}

// What the program writes itself must read back: a well-formed place file stays
// well-formed and readable, a settings file that was readable stays readable.
struct UserFilesCheck {
  bool geo = GeoWellFormed() && GeoReadable();
  bool settings = SettingsReadable();

  void After() const {
    if (geo && !(GeoWellFormed() && GeoReadable())) Finding("geo.dta damaged by the run");
    if (settings && !SettingsReadable()) Finding("conf.dta no longer readable after the run");
  }
};

}  // namespace fuzz
