// The cast chart's way out: what is cast and where it goes, the geo.dta found
// there, the chart said and its files written (with new places and, for another
// directory, the data files).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "astro/casting.h"
#include "astro/time_zone.h"
#include "natal/options.h"

namespace natal {

// What is cast and where it goes.
struct ChartOutput {
  CastRequest request;
  ZoneOffset offset;                  // the clock's offset as found or typed
  std::vector<ChartPlace> newPlaces;  // to be added to geo.dta
  std::string geoText;                // geo.dta as read
  std::filesystem::path dir = ".";
  bool dirGiven = false;
  bool inLibrary = false;  // a new directory of the chart library: no copy of the data
  bool force = false;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadWhole(const std::filesystem::path& path);

// geo.dta of the chart directory (or, before the directory has one, of the
// current directory), and its places.
// When neither has one, the user's or the installed geo.dta that the programs would
// read there (dos::LocateForReading). A place added then goes where the chart
// program adds its places, unless the chart goes into another directory (--dir),
// which gets a copy of geo.dta with the place.
void ReadGeo(ChartOutput& out);

// Where the chart goes as the options say, with the geo.dta found there.
ChartOutput OutputOf(const NatalOptions& options);

// The chart goes into a new directory of the chart library named after the person
// and the chart's date (a return: with its kind).
void PlaceInLibrary(ChartOutput& out, const std::string& dateText);
// A chart of the library: the current directory is one of the library's.
bool InLibraryChart();

// Casts the request, says the chart's moments and writes its files; returns the
// exit status (0 written, kRefused).
int CastAndWrite(const ChartOutput& out);

}  // namespace natal
