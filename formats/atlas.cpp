/*
 * Looks places up in the compiled tables, by name or by coordinates, and copies each hit into an
 * AtlasPlace that owns its strings. A name is folded with AtlasKey and found by binary search
 * among the sorted keys, then the matches are ranked. Coordinates have no index, so that search
 * walks the whole place table.
 */
#include "formats/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "formats/atlas_data.h"
#include "formats/place_key.h"

namespace natal {

namespace {

using atlas_data::kKeys;
using atlas_data::kPlaces;

// The countries of the former USSR, whose places come before foreign ones of
// like size.
bool FormerUssr(std::string_view country) {
  for (const std::string_view c :
       {"RU", "UA", "BY", "KZ", "UZ", "TM", "TJ", "KG", "AZ", "AM", "GE", "MD", "LT", "LV", "EE"}) {
    if (country == c) return true;
  }
  return false;
}

const char* TextAt(atlas_data::Text offset) {
  return atlas_data::kText + offset;
}

// The shown name comes separately because a name match displays the text of its key, while the
// nearest place displays its own name.
AtlasPlace PlaceOf(std::size_t index, atlas_data::Text shown) {
  const atlas_data::Place& r = kPlaces[index];
  AtlasPlace p;
  p.name = TextAt(shown);
  p.latin = TextAt(r.latin);
  p.country = TextAt(r.country);
  p.region = TextAt(r.region);
  p.latitude = r.latitude;
  p.longitude = r.longitude;
  p.zone = TextAt(r.zone);
  p.population = r.population;
  return p;
}

// The order of places of one name: by population, a place of the former USSR
// counted three times over, so that it comes before a foreign one of like size.
long Rank(const AtlasPlace& p) {
  // A Russian town of 100,000 ranks as 300,000: before a foreign one of 250,000, after one of
  // 400,000.
  return FormerUssr(p.country) ? 3 * p.population : p.population;
}

}  // namespace

std::vector<AtlasPlace> FindAtlasPlaces(const std::string& name) {
  const std::string key = AtlasKey(name);
  const atlas_data::Key* end = kKeys + atlas_data::kKeyCount;
  // equal_range compares a key with the text in both directions, hence two operators. string_view
  // compares bytes as unsigned, which is the order the keys are sorted in.
  struct ByKey {
    bool operator()(const atlas_data::Key& k, std::string_view text) const {
      return std::string_view(TextAt(k.key)) < text;
    }
    bool operator()(std::string_view text, const atlas_data::Key& k) const {
      return text < std::string_view(TextAt(k.key));
    }
  };
  const auto [first, last] = std::equal_range(kKeys, end, std::string_view(key), ByKey{});
  std::vector<AtlasPlace> found;
  for (const atlas_data::Key* k = first; k != last; ++k)
    found.push_back(PlaceOf(k->place, k->shown));
  // The sort is stable, so places of equal rank keep the order of the key table.
  std::stable_sort(found.begin(), found.end(),
                   [](const AtlasPlace& a, const AtlasPlace& b) { return Rank(a) > Rank(b); });
  return found;
}

std::optional<AtlasPlace> NearestAtlasPlace(double latitude, double longitude, double maxDegrees) {
  std::optional<std::size_t> best;
  double bestDistance = maxDegrees;
  // A degree of longitude narrows with the cosine of the latitude: at 60 degrees, 2 degrees of
  // longitude count as 1.
  const double shrink = std::cos(latitude * std::numbers::pi / 180);
  for (std::size_t i = 0; i < atlas_data::kPlaceCount; ++i) {
    const atlas_data::Place& r = kPlaces[i];
    const double dLat = std::fabs(r.latitude - latitude);
    // The latitude gap alone already exceeds the best distance, so the full distance cannot be
    // smaller.
    if (dLat > bestDistance) continue;
    double dLon = std::fabs(r.longitude - longitude);
    // The short way round across the 180th meridian: 179 and -179 differ by 358, which becomes 2.
    if (dLon > 180) dLon = 360 - dLon;
    const double distance = std::hypot(dLat, dLon * shrink);
    // Equality counts, so a place exactly maxDegrees away is still found, and of two equally near
    // the later in the table wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  if (!best) return std::nullopt;
  return PlaceOf(*best, kPlaces[*best].name);
}

std::string CountryName(const std::string& code) {
  for (std::size_t i = 0; i < atlas_data::kCountryCount; ++i) {
    if (code == TextAt(atlas_data::kCountries[i].code))
      return TextAt(atlas_data::kCountries[i].name);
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
