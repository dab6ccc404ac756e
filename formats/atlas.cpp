#include "formats/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "formats/birth_input.h"
#include "platform/cp866.h"

namespace natal {

// The lines of data/atlas/places.tsv and countries.tsv (UTF-8, tab-separated).
extern const char* const kAtlasLines[];
extern const std::size_t kAtlasLineCount;
extern const char* const kCountryLines[];
extern const std::size_t kCountryLineCount;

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

struct Row {
  std::string_view cell[kColumns];
};

Row Split(std::string_view line) {
  Row row;
  for (int i = 0; i < kColumns; ++i) {
    const std::size_t tab = line.find('\t');
    row.cell[i] = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  }
  return row;
}

// A name as the search compares it: CP866 capitals, Ё as Е, without apostrophes.
std::string SearchKey(const std::string& cp866) {
  std::string key = FoldName(cp866);
  std::erase(key, '\'');
  return key;
}

std::string Folded(std::string_view utf8) {
  return SearchKey(dos::Utf8ToCp866(FoldNeighbourLetters(utf8)));
}

// Whether a Cyrillic name has only the letters of Russian (none of і, ї, є, ґ, ў, ').
bool IsRussian(std::string_view utf8) {
  for (const std::string_view letter :
       {"і", "ї", "є", "ґ", "ў", "'", "’", "ʼ", "І", "Ї", "Є", "Ґ", "Ў"}) {
    if (utf8.find(letter) != std::string_view::npos) return false;
  }
  return true;
}

// The first of the comma-separated names that folds to `key`, or nothing.
std::string_view MatchInList(std::string_view names, const std::string& key) {
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (Folded(name) == key) return name;
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return {};
}

// The name in capitals, Ё kept.
std::string Capitals(std::string_view utf8) {
  return dos::UpperCp866(dos::Utf8ToCp866(FoldNeighbourLetters(utf8)));
}

AtlasPlace PlaceOf(const Row& r, std::string_view matched) {
  AtlasPlace p;
  p.name = Capitals(matched);
  p.latin = std::string(r.cell[kLatin]);
  p.country = std::string(r.cell[kCountry]);
  p.region = Capitals(r.cell[kRegion]);
  p.latitude = std::strtod(std::string(r.cell[kLat]).c_str(), nullptr);
  p.longitude = std::strtod(std::string(r.cell[kLon]).c_str(), nullptr);
  p.zone = std::string(r.cell[kZone]);
  p.population = std::strtol(std::string(r.cell[kPopulation]).c_str(), nullptr, 10);
  return p;
}

}  // namespace

std::vector<AtlasPlace> FindAtlasPlaces(const std::string& name) {
  const std::string key = SearchKey(name);
  // A key in Latin letters can only equal a Latin name, one in Cyrillic letters
  // only a Cyrillic one: each line is compared in the columns of the key's letters.
  const bool latinKey = std::all_of(key.begin(), key.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::vector<AtlasPlace> found;
  for (std::size_t i = 0; i < kAtlasLineCount; ++i) {
    const std::string_view line = kAtlasLines[i];
    const Row r = Split(line);
    std::string_view matched;
    const std::string_view russian = r.cell[kRussian];
    if (latinKey) {
      if (Folded(r.cell[kLatin]) == key || !MatchInList(r.cell[kOtherLatin], key).empty()) {
        matched = russian.empty() ? r.cell[kLatin] : russian;
      }
    } else if (!russian.empty() && Folded(russian) == key) {
      matched = russian;
    } else if (const std::string_view other = MatchInList(r.cell[kOthers], key); !other.empty()) {
      // A Ukrainian or Belarusian name finds the place under its Russian one.
      matched = IsRussian(other) || russian.empty() ? other : russian;
    }
    if (!matched.empty()) found.push_back(PlaceOf(r, matched));
  }
  std::stable_sort(found.begin(), found.end(), [](const AtlasPlace& a, const AtlasPlace& b) {
    return a.population > b.population;
  });
  return found;
}

std::optional<AtlasPlace> NearestAtlasPlace(double latitude, double longitude, double maxDegrees) {
  std::optional<AtlasPlace> best;
  double bestDistance = maxDegrees;
  for (std::size_t i = 0; i < kAtlasLineCount; ++i) {
    const Row r = Split(kAtlasLines[i]);
    const double lat = std::strtod(std::string(r.cell[kLat]).c_str(), nullptr);
    const double lon = std::strtod(std::string(r.cell[kLon]).c_str(), nullptr);
    double dLon = std::fabs(lon - longitude);
    if (dLon > 180) dLon = 360 - dLon;
    const double distance =
        std::hypot(lat - latitude, dLon * std::cos(latitude * std::numbers::pi / 180));
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = PlaceOf(r, r.cell[kRussian].empty() ? r.cell[kLatin] : r.cell[kRussian]);
    }
  }
  return best;
}

std::string FoldNeighbourLetters(std::string_view utf8) {
  static constexpr std::pair<std::string_view, std::string_view> kLetters[] = {
      {"і", "и"}, {"І", "И"}, {"ґ", "г"}, {"Ґ", "Г"}, {"’", "'"}, {"ʼ", "'"}};
  // Most names have none of them: і (D1 96), І (D0 86), ґ and Ґ (D2 ..), ʼ (CA BC), ’ (E2 ..).
  if (utf8.find("\xD1\x96") == std::string_view::npos &&
      utf8.find("\xD0\x86") == std::string_view::npos &&
      utf8.find_first_of("\xCA\xD2\xE2") == std::string_view::npos) {
    return std::string(utf8);
  }
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kLetters) {
      if (utf8.substr(i, from.size()) == from) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[i++];
  }
  return out;
}

std::string CountryName(const std::string& code) {
  for (std::size_t i = 0; i < kCountryLineCount; ++i) {
    const std::string_view line = kCountryLines[i];
    const std::size_t tab = line.find('\t');
    if (line.substr(0, tab) == code) return dos::Utf8ToCp866(line.substr(tab + 1));
  }
  return code;
}

std::string DescribeAtlasPlace(const AtlasPlace& p) {
  char coordinates[64];
  std::snprintf(coordinates, sizeof coordinates, " (%.2f, %.2f)", p.latitude, p.longitude);
  std::string text = p.name + std::string(" - ") + CountryName(p.country);
  if (!p.region.empty() && p.region != p.name) text += ", " + p.region;
  return text + coordinates;
}

}  // namespace natal
