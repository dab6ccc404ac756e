// The natal program: birth data from options (or prompts), the chart cast, its
// files written into the chart directory.
#pragma once

#include <span>
#include <string>

#include "platform/command_line.h"

namespace natal {

// What the user gave, as typed (UTF-8).
struct NatalOptions {
  std::string name, date, time, place, lat, lon, residence, houses, zone, dir;
  std::string residenceLat, residenceLon;  // a residence given by its coordinates
  bool julian = false;
  bool force = false;
  bool library = false;    // --library: a new directory in the chart library
  std::string solarYear;   // --solar YEAR
  std::string lunarMonth;  // --lunar MM.YYYY
};

// natal's command line read against its options (dos::ParseCommandLine); --dir
// is natal's own: the directory the chart is written into, not entered.
int ParseNatalCommandLine(std::span<const char* const> args, dos::CommandLine& line);
// The options given, as RunNatal takes them.
NatalOptions OptionsOf(const dos::CommandLine& line);

// Casts and writes; returns the exit status (0 done, 1 refused or failed).
int RunNatal(const NatalOptions& options);

// The program: the command line (dos::StartProgram, which also turns on the data
// places), then the questions when no option is given, else RunNatal.
int NatalMain(int argc, char** argv);

}  // namespace natal
