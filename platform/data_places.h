// Where the programs find their data files. A chart directory needs only the chart
// files: the read-only data (glyphs, tables, texts) that is not in the current
// directory is taken from the user's data directory and then from the installed
// one, and the user's own files (conf.dta, geo.dta) live in the user's data
// directory when the current directory has none. Until a program turns the places
// on, every file is looked up in the current directory only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DataPlaces {
  std::string userDir;                  // may not exist yet; empty: none
  std::vector<std::string> sharedDirs;  // read-only, in search order
};

// The places of an installed program: $XDG_DATA_HOME/<package> (else
// ~/.local/share/<package>), then <prefix>/share/<package> beside the program's own
// bin directory, then the one the build was made for.
DataPlaces InstalledDataPlaces();
void UseDataPlaces(const DataPlaces& places);
// Back to the current directory only.
void StopUsingDataPlaces();

// Host path to read a file from: the current directory's file when it is there
// (or when the name is a chart file, or the places are off), else the first of the
// places that has it, else the current directory's (missing) file.
std::string LocateForReading(std::string_view dosName);
// Host path to write or append one of the user's files: the current directory's
// when it has the file, else the user's data directory, which is created (with no
// user data directory, the current directory's); a file to append to is first
// copied there from the installed one. `error`: 0, or the errno of the directory
// or copy that failed, which the next run-time error report names (its note).
std::string LocateForWriting(std::string_view dosName, bool append, int& error);
// The data files the places hold (the read-only ones and the user's), and the
// folders of read-only texts, by their names in lower case.
std::vector<std::string> DataFileNames();
std::vector<std::string> DataFolderNames();
// Host path of a folder of read-only texts ("HH"), looked up as LocateForReading
// looks up a file; the current directory's (missing) folder when none has it.
std::string LocateFolderForReading(std::string_view dosName);
// The lines that follow a "file not found" report: the places that were searched
// (empty when the name was looked for in the current directory only).
std::string SearchedPlacesNote(std::string_view dosName);

}  // namespace dos
