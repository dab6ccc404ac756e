/*
 * Reads chart directories into a sorted list and makes up free names for new ones. For the list, a
 * subdirectory counts once both of its main files are found; only their first lines are read, and
 * the rows are sorted by file time before they are formatted. For a new chart, the person's name
 * is reduced to file-name characters, joined with the date's digits and numbered until the name is
 * free. Text stays in CP866 until the directory name is complete and is turned into UTF-8 there.
 */
#include "formats/chart_library.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "formats/chart_layout.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/dos_file.h"

namespace library {
namespace {

namespace fs = std::filesystem;

// The lines of a chart file, CR LF or LF, at most `count`.
std::vector<std::string> FirstLines(const fs::path& path, std::size_t count) {
  // Binary mode leaves the line ends as stored, so the CR is taken off by hand below. A file that
  // does not open gives no lines, and ListCharts then drops the chart by its line count.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < count && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The file of that name in `dir`, found as the programs find their files (the exact
// spelling first, else the first in sorted order of the names equal apart from
// case); empty when there is none or it is no regular file.
fs::path FileInAnyCase(const fs::path& dir, const std::string& lowerName) {
  const fs::path path = dos::ResolvePathIn(dir.string(), lowerName);
  std::error_code ec;
  // With the error code a missing or unreachable file answers false instead of throwing.
  return fs::is_regular_file(path, ec) ? path : fs::path();
}

}  // namespace

fs::path LibraryDir() {
  const std::string user = dos::InstalledDataPlaces().userDir;
  return user.empty() ? fs::path() : fs::path(user) / "charts";
}

bool HoldsChart(const fs::path& dir) {
  return !FileInAnyCase(dir, "org1.dta").empty() && !FileInAnyCase(dir, "orgd.dta").empty();
}

std::string ListLine(int number, const LibraryChart& chart, std::string_view kindText) {
  char head[16];
  std::snprintf(head, sizeof head, "%3d. ", number);
  const auto column = [](std::string text, std::size_t width) {
    // Bytes are columns here because the text is CP866. At least two blanks follow even an
    // overlong text: a name of 25 bytes in the column of 26 takes 27.
    text.resize(std::max(text.size() + 2, width), ' ');
    return text;
  };
  return head + column(chart.name, 26) + column(chart.birthDate, 12) + column(chart.place, 16) +
         std::string(kindText);
}

std::vector<LibraryChart> ListCharts(const fs::path& libraryDir) {
  std::vector<LibraryChart> charts;
  std::error_code ec;
  // A missing library sets the error code and yields the end iterator, so the loop does not run
  // and the list is empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(libraryDir, ec)) {
    if (!entry.is_directory(ec) || !HoldsChart(entry.path())) continue;
    // The last line needed plus one, as lines count from 0: 3 lines of org1.dta and 16 of
    // orgd.dta.
    constexpr std::size_t kOrg1Lines = formats::kOrg1BirthPlace + 1;
    constexpr std::size_t kOrgdLines = formats::kOrgdDate + 1;
    const auto org1 = FirstLines(FileInAnyCase(entry.path(), "org1.dta"), kOrg1Lines);
    const fs::path orgdPath = FileInAnyCase(entry.path(), "orgd.dta");
    const auto orgd = FirstLines(orgdPath, kOrgdLines);
    // This check guards the fixed indexes used below; a shorter file leaves the chart out of the
    // list.
    if (org1.size() < kOrg1Lines || orgd.size() < kOrgdLines) continue;
    const std::string& nameLine = org1[formats::kOrg1Name];
    const std::string& first = orgd[formats::kOrgdName];
    LibraryChart chart;
    chart.dir = entry.path();
    // Without a comma find gives npos, and the whole line is the name.
    chart.name = Trimmed(nameLine.substr(0, nameLine.find(',')));
    chart.place = Trimmed(org1[formats::kOrg1BirthPlace]);
    chart.birthDate = Trimmed(orgd[formats::kOrgdDate]);
    if (first == "solar") chart.kind = ChartKind::kSolar;
    if (first == "lunar") chart.kind = ChartKind::kLunar;
    chart.written = fs::last_write_time(orgdPath, ec);
    charts.push_back(std::move(chart));
  }
  std::sort(charts.begin(), charts.end(), [](const LibraryChart& a, const LibraryChart& b) {
    // The name decides equal times, because directory order is unspecified and std::sort does not
    // keep the order of equals.
    if (a.written != b.written) return a.written > b.written;
    return a.dir.filename() < b.dir.filename();
  });
  return charts;
}

std::string FileNameWord(std::string_view textCp866) {
  std::string base;
  for (const char c : textCp866) {
    // Where char is signed, bytes from 0x80 up are negative and the comparison below would drop
    // them.
    const auto code = static_cast<unsigned char>(c);
    if (c == ' ') {
      base += '_';
    } else if (code >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.') {
      base += c;
    }
  }
  while (!base.empty() && (base.back() == '_' || base.back() == '.')) base.pop_back();
  while (!base.empty() && (base.front() == '_' || base.front() == '.')) base.erase(0, 1);
  return base.empty() ? "chart" : base;
}

std::string ChartDirName(std::string_view nameCp866, std::string_view dateText, int number) {
  const std::string base = FileNameWord(nameCp866);
  std::string digits;
  for (const char c : dateText) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Converted only now because FileNameWord works on single bytes. "17.05.1972" adds "-17051972",
  // and number 2 then adds "-2".
  std::string name = dos::Cp866ToUtf8(base);
  if (!digits.empty()) name += "-" + digits;
  if (number > 1) name += "-" + std::to_string(number);
  return name;
}

fs::path NewChartDir(const fs::path& libraryDir, std::string_view nameCp866,
                     std::string_view dateText) {
  std::error_code ec;
  for (int number = 1;; ++number) {
    const fs::path dir = libraryDir / ChartDirName(nameCp866, dateText, number);
    // symlink_status does not follow links, so a link with a missing target still counts as a
    // taken name.
    if (!fs::exists(fs::symlink_status(dir, ec))) return dir;
  }
}

}  // namespace library
