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
enum Column { kRussian, kLatin, kCountry, kRegion, kLat, kLon, kZone, kPopulation, kOthers };

struct Row {
  std::string_view cell[9];
};

Row Split(std::string_view line) {
  Row row;
  for (int i = 0; i < 9; ++i) {
    const std::size_t tab = line.find('\t');
    row.cell[i] = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  }
  return row;
}

std::string Folded(std::string_view utf8) {
  return FoldName(dos::Utf8ToCp866(utf8));
}

// The name in capitals, Ё kept.
std::string Capitals(std::string_view utf8) {
  return dos::UpperCp866(dos::Utf8ToCp866(utf8));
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
  const std::string key = FoldName(name);
  std::vector<AtlasPlace> found;
  for (std::size_t i = 0; i < kAtlasLineCount; ++i) {
    const std::string_view line = kAtlasLines[i];
    const Row r = Split(line);
    std::string_view matched;
    const std::string_view russian = r.cell[kRussian];
    if ((!russian.empty() && Folded(russian) == key) || Folded(r.cell[kLatin]) == key) {
      matched = russian.empty() ? r.cell[kLatin] : russian;
    } else {
      std::string_view others = r.cell[kOthers];
      while (!others.empty()) {
        const std::size_t comma = others.find(',');
        const std::string_view other = others.substr(0, comma);
        if (Folded(other) == key) {
          matched = other;
          break;
        }
        others = comma == std::string_view::npos ? std::string_view() : others.substr(comma + 1);
      }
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
