// natal's command line: what the user gave, as typed, and the option table it is
// read against.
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

// The program's start: dos::StartProgram with natal's options (which also turns
// on the data places); dos::kRunProgram when the program should run.
int StartNatal(int argc, char** argv, dos::CommandLine& line);
// natal's command line read against its options (dos::ParseCommandLine); --dir
// is natal's own: the directory the chart is written into, not entered.
int ParseNatalCommandLine(std::span<const char* const> args, dos::CommandLine& line);
// The options given, as RunNatal takes them.
NatalOptions OptionsOf(const dos::CommandLine& line);

}  // namespace natal
