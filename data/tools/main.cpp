// datatool: builds the files of the data directory from their readable sources.
//   datatool text [--strip-comments] [--lines N] SOURCE OUT
//   datatool grf SOURCE OUT
//   datatool sheet GRF WIDTH HEIGHT OUT.png [SCALE] [COLUMNS]
//   datatool settings SETTINGS MINOR_ASPECTS OUT
//   datatool reals (angles|orbs) MINOR_ASPECTS OUT
//   datatool geo PLACES OUT
//   datatool forecast-texts ORDINARY BUSINESS OUTDIR STAMP
//   datatool aspj-source FONT MINOR_ASPECTS OUT
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tools/contact_sheet.h"
#include "data/tools/cp866_text.h"
#include "data/tools/forecast_texts.h"
#include "data/tools/glyph_source.h"
#include "data/tools/label_font.h"
#include "data/tools/places_table.h"
#include "data/tools/settings_table.h"

namespace {

using datatools::ReadFile;
using datatools::WriteFile;

// Returns 2 for a wrong command line, to tell it from the 1 of a failed run.
int Usage() {
  std::fputs(
      "usage: datatool text|grf|sheet|settings|reals|geo|forecast-texts|aspj-source "
      "...\n",
      stderr);
  return 2;
}

// Takes the arguments by value because the options are erased from the front as they are read,
// leaving SOURCE and OUT. The options may come in either order but must stand before the paths.
int Text(std::vector<std::string> args) {
  bool strip = false;
  // Negative means that no line count was asked for.
  long lines = -1;
  while (!args.empty() && args[0].starts_with("--")) {
    if (args[0] == "--strip-comments") {
      strip = true;
      args.erase(args.begin());
    } else if (args[0] == "--lines" && args.size() > 1) {
      lines = std::stol(args[1]);
      args.erase(args.begin(), args.begin() + 2);
    } else {
      // "--lines" as the last argument ends up here as well, as it has no number after it.
      return Usage();
    }
  }
  if (args.size() != 2) return Usage();
  const std::string source = ReadFile(args[0]);
  auto all = strip ? datatools::TableLines(source) : datatools::SplitLines(source);
  // The count is taken after stripping, and before anything is written, so a mismatch leaves OUT
  // as it was.
  if (lines >= 0 && static_cast<long>(all.size()) != lines) {
    std::fprintf(stderr, "%s: %zu lines, expected %ld\n", args[0].c_str(), all.size(), lines);
    return 1;
  }
  for (auto& line : all) line = datatools::ToCp866(line);
  WriteFile(args[1], datatools::JoinCrLf(all));
  return 0;
}

// Each command is matched together with its argument count, so a known command with the wrong
// number of arguments falls through to the usage text. Errors inside a command arrive as
// exceptions and are reported by main.
int Run(const std::vector<std::string>& a) {
  if (a.empty()) return Usage();
  const std::string& command = a[0];
  const std::vector<std::string> args(a.begin() + 1, a.end());
  if (command == "text") return Text(args);
  if (command == "grf" && args.size() == 2) {
    WriteFile(args[1], datatools::EncodeGlyphFile(datatools::ParseGlyphSource(ReadFile(args[0]))));
    return 0;
  }
  if (command == "sheet" && args.size() >= 4) {
    const int width = std::stoi(args[1]);
    const int height = std::stoi(args[2]);
    // SCALE and COLUMNS are positional: COLUMNS can be given only together with SCALE. They
    // default to 6 and 8.
    const int scale = args.size() > 4 ? std::stoi(args[4]) : 6;
    const int columns = args.size() > 5 ? std::stoi(args[5]) : 8;
    datatools::WriteContactSheet(args[3],
                                 datatools::DecodeGlyphFile(ReadFile(args[0]), width, height),
                                 width, height, scale, columns);
    return 0;
  }
  if (command == "settings" && args.size() == 3) {
    // The minor aspects are parsed first because the factory settings are read against them.
    const auto minors = datatools::ParseMinorAspects(ReadFile(args[1]));
    WriteFile(args[2], datatools::FormatSettingsFile(
                           datatools::ParseFactorySettings(ReadFile(args[0]), minors)));
    return 0;
  }
  // The table's name is checked here, so that below anything but "angles" can be taken to mean
  // "orbs".
  if (command == "reals" && args.size() == 3 && (args[0] == "angles" || args[0] == "orbs")) {
    const auto minors = datatools::ParseMinorAspects(ReadFile(args[1]));
    WriteFile(args[2],
              datatools::EncodeRealTable(args[0] == "angles" ? datatools::MinorAngles(minors)
                                                             : datatools::MinorOrbs(minors)));
    return 0;
  }
  if (command == "geo" && args.size() == 2) {
    // The records are gathered in memory and written at the end, so a malformed place stops the
    // command before OUT is touched.
    std::string out;
    for (const auto& place : datatools::ParsePlaces(ReadFile(args[0]))) {
      out += datatools::FormatPlaceRecord(place);
    }
    WriteFile(args[1], out);
    return 0;
  }
  if (command == "forecast-texts" && args.size() == 4) {
    const std::filesystem::path root = args[2];
    // The two sets share their file names and are kept apart by directory alone.
    for (const auto& [source, directory] : {std::pair{args[0], "HH"}, std::pair{args[1], "HHB"}}) {
      // A whole set is parsed before its directory is made. A fault in the second source still
      // leaves the first set written, but no new stamp.
      const auto set = datatools::ParseForecastTextSet(ReadFile(source));
      std::filesystem::create_directories(root / directory);
      for (const auto& [name, content] : datatools::BuildTextSet(set)) {
        WriteFile((root / directory / name).string(), content);
      }
    }
    // The stamp comes last, once both sets are written, so a build that depends on it does not
    // take a broken-off run for a finished one.
    WriteFile(args[3], "");
    return 0;
  }
  if (command == "aspj-source" && args.size() == 3) {
    // The font is itself a glyph source, and the result is written as source text, which the grf
    // command can then encode.
    const auto font = datatools::ParseGlyphSource(ReadFile(args[0]));
    const auto minors = datatools::ParseMinorAspects(ReadFile(args[1]));
    WriteFile(args[2], datatools::FormatGlyphSource(datatools::LabelSheet(font, minors),
                                                    datatools::kLabelSheetComment));
    return 0;
  }
  return Usage();
}

}  // namespace

// The program name is dropped, so the command is element 0 in Run. The exit status is 0 on
// success, 1 on an exception and 2 on a wrong command line.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datatool: %s\n", e.what());
    return 1;
  }
}
