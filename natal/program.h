// The natal program: birth data from options (or prompts), the chart cast, its
// files written into the chart directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace natal {

// What the user gave, as typed (UTF-8).
struct NatalOptions {
  std::string name, date, time, place, lat, lon, residence, houses, zone, dir;
  std::string residenceLat, residenceLon;  // a residence given by its coordinates
  bool julian = false;
  bool force = false;
  bool help = false;
  std::string solarYear;   // --solar YEAR
  std::string lunarMonth;  // --lunar MM.YYYY
};

// Reads the command line; false with `error` set on an unknown or incomplete option.
bool ParseOptions(const std::vector<std::string>& args, NatalOptions& options, std::string& error);

std::string HelpText();

// Casts and writes; returns the exit status (0 done, 1 refused or failed).
int RunNatal(const NatalOptions& options);

int NatalMain(int argc, char** argv);

}  // namespace natal
