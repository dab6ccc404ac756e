// Compiles the atlas sources places.tsv and countries.tsv into the tables of
// formats/atlas_data.h: the places with their coordinates as numbers, and the
// sorted keys of all their names, so that the natal program carries its atlas with
// it, reads no file for it and finds a name by a binary search.
//   generate_atlas places.tsv countries.tsv atlas_table.cpp
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/tools/cp866_text.h"
#include "formats/place_key.h"
#include "platform/cp866.h"

namespace {

// Columns of places.tsv.
enum Column {
  kRussian,
  kLatin,
  kCountry,
  kRegion,
  kLat,
  kLon,
  kZone,
  kPopulation,
  kOthers,
  kOtherLatin,
  kColumns
};

using Cells = std::vector<std::string>;

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The lines of `path` that are neither empty nor comments, each split into
// `columns` tab-separated cells; false with a message on a malformed line.
bool ReadTable(const char* path, std::size_t columns, std::vector<Cells>& rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot read\n";
    return false;
  }
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    Cells cells = SplitOn(line, '\t');
    if (cells.size() != columns) {
      std::cerr << path << ":" << number << ": error: " << columns << " columns expected\n";
      return false;
    }
    rows.push_back(std::move(cells));
  }
  return true;
}

std::string Capitals(const std::string& utf8) {
  return dos::UpperCp866(dos::Utf8ToCp866(natal::FoldNeighbourLetters(utf8)));
}

// Whether a Cyrillic name has only the letters of Russian.
bool IsRussian(const std::string& utf8) {
  for (const char* letter : {"і", "ї", "є", "ґ", "ў", "'", "’", "ʼ", "І", "Ї", "Є", "Ґ", "Ў"}) {
    if (utf8.find(letter) != std::string::npos) return false;
  }
  return true;
}

// The texts of the tables, each once, with a NUL after each: the offsets the
// tables hold.
struct TextPool {
  std::string bytes;
  std::map<std::string, std::size_t> offsets;

  std::string Offset(const std::string& text) {
    const auto [at, added] = offsets.emplace(text, bytes.size());
    if (added) {
      bytes += text;
      bytes += '\0';
    }
    return std::to_string(at->second);
  }
};

// kText as string literals of at most 4000 bytes each, joined by the compiler.
// The joined literal is longer than the 65,536 characters the standard asks every
// compiler to take; the compilers of the build take it, and the warning is off.
void WriteText(const TextPool& pool, std::string& out) {
  out +=
      "#if defined(__clang__)\n#pragma clang diagnostic ignored \"-Woverlength-strings\"\n#endif\n";
  out += "const char kText[] =\n";
  for (std::size_t at = 0; at < pool.bytes.size(); at += 4000) {
    out += "    " + datatools::Literal(pool.bytes.substr(at, 4000)) + "\n";
  }
  out += "    ;\n\n";
}

struct KeyEntry {
  std::string key, shown;
  std::size_t place;
};

// The keys of one place in the order a match prefers them: its Russian name, its
// Latin name, its other Cyrillic names, its other Latin names.
void AddKeys(const Cells& row, std::size_t place, std::vector<KeyEntry>& keys) {
  const std::string& russian = row[kRussian];
  const std::string main = Capitals(russian.empty() ? row[kLatin] : russian);
  std::set<std::string> seen;
  const auto add = [&](const std::string& name, const std::string& shown) {
    if (name.empty()) return;
    std::string key = natal::AtlasKeyOfUtf8(name);
    if (seen.insert(key).second) keys.push_back({std::move(key), shown, place});
  };
  add(russian, main);
  add(row[kLatin], main);
  for (const std::string& other : SplitOn(row[kOthers], ',')) {
    // A Ukrainian or Belarusian name finds the place under its Russian one.
    add(other, IsRussian(other) || russian.empty() ? Capitals(other) : main);
  }
  for (const std::string& other : SplitOn(row[kOtherLatin], ',')) add(other, main);
}

void WritePlaces(const std::vector<Cells>& rows, TextPool& pool, std::string& out) {
  out += "const Place kPlaces[] = {\n";
  for (const Cells& r : rows) {
    const std::string name = Capitals(r[kRussian].empty() ? r[kLatin] : r[kRussian]);
    out += "    {" + pool.Offset(name) + ", " + pool.Offset(r[kLatin]) + ", " +
           pool.Offset(r[kCountry]) + ", " + pool.Offset(Capitals(r[kRegion])) + ", " +
           pool.Offset(r[kZone]) + ", " + r[kLat] + ", " + r[kLon] + ", " + r[kPopulation] + "},\n";
  }
  out += "};\nconst std::size_t kPlaceCount = " + std::to_string(rows.size()) + ";\n\n";
}

void WriteKeys(const std::vector<Cells>& rows, TextPool& pool, std::string& out) {
  std::vector<KeyEntry> keys;
  for (std::size_t i = 0; i < rows.size(); ++i) AddKeys(rows[i], i, keys);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const KeyEntry& a, const KeyEntry& b) { return a.key < b.key; });
  out += "const Key kKeys[] = {\n";
  for (const KeyEntry& k : keys) {
    out += "    {" + pool.Offset(k.key) + ", " + pool.Offset(k.shown) + ", " +
           std::to_string(k.place) + "},\n";
  }
  out += "};\nconst std::size_t kKeyCount = " + std::to_string(keys.size()) + ";\n\n";
}

void WriteCountries(const std::vector<Cells>& rows, TextPool& pool, std::string& out) {
  out += "const Country kCountries[] = {\n";
  for (const Cells& r : rows) {
    out += "    {" + pool.Offset(r[0]) + ", " + pool.Offset(dos::Utf8ToCp866(r[1])) + "},\n";
  }
  out += "};\nconst std::size_t kCountryCount = " + std::to_string(rows.size()) + ";\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_atlas PLACES.tsv COUNTRIES.tsv OUT.cpp\n";
    return 2;
  }
  std::vector<Cells> places, countries;
  if (!ReadTable(argv[1], kColumns, places) || !ReadTable(argv[2], 2, countries)) return 1;
  std::string out =
      "// Generated by generate_atlas from data/atlas/places.tsv and countries.tsv: do not "
      "edit.\n#include \"formats/atlas_data.h\"\n\nnamespace natal::atlas_data {\n\n";
  TextPool pool;
  std::string tables;
  WritePlaces(places, pool, tables);
  WriteKeys(places, pool, tables);
  WriteCountries(countries, pool, tables);
  WriteText(pool, out);
  out += tables;
  out += "}  // namespace natal::atlas_data\n";
  std::ofstream file(argv[3], std::ios::binary);
  file << out;
  return file ? 0 : 1;
}
