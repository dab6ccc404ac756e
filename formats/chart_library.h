// The card index of charts: the user's chart library, one directory per chart
// under <user data directory>/charts ($XDG_DATA_HOME/astro-package/charts, else
// ~/.local/share/astro-package/charts). A directory holds a chart's own files
// (org1.dta, orgd.dta, hsystem.dta, st.dta, NPH.DTA) and what is made from it
// (reports, pictures); the data files are found in the search order of the
// installed programs and are not copied into it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace library {

enum class ChartKind { kNatal, kSolar, kLunar };

struct LibraryChart {
  std::filesystem::path dir;
  std::string name;       // org1.dta line 1 before the comma (CP866)
  std::string birthDate;  // orgd.dta line 16, DD.MM.YYYY
  std::string place;      // org1.dta line 3
  ChartKind kind = ChartKind::kNatal;
  std::filesystem::file_time_type written{};  // when orgd.dta was written
};

// The library of this user (it may not exist yet); empty when the user has no
// data directory.
std::filesystem::path LibraryDir();

// A directory holds a chart when it has org1.dta and orgd.dta (names in any case).
bool HoldsChart(const std::filesystem::path& dir);

// The charts of the library, newest first (ties by directory name); directories
// without a readable chart are left out. A missing library has no charts.
std::vector<LibraryChart> ListCharts(const std::filesystem::path& libraryDir);

// The line of a chart in a numbered list in the terminal (CP866):
// "  2. ОРЛОВА АННА              17.05.1972  КИЕВ            натальная карта".
std::string ListLine(int number, const LibraryChart& chart, std::string_view kindText);

// A text as part of a file name (CP866): blanks become '_', only letters, digits,
// '-', '_' and '.' are kept, no '_' or '.' at either end (so no directory steps);
// "chart" when nothing is left.
std::string FileNameWord(std::string_view textCp866);
// The name of a new chart's directory, UTF-8: FileNameWord of the person's name,
// then '-' and the date's digits (DDMMYYYY). Number 2, 3, ... adds "-2", "-3".
std::string ChartDirName(std::string_view nameCp866, std::string_view dateText, int number = 1);
// The first such directory that is not taken in the library (not created).
std::filesystem::path NewChartDir(const std::filesystem::path& libraryDir,
                                  std::string_view nameCp866, std::string_view dateText);

}  // namespace library
