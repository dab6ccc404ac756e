// The atlas as the build compiles it from data/atlas/places.tsv and countries.tsv
// (generate_atlas): the places with their numbers, and one key per name of a place,
// folded as AtlasKey folds a typed name and sorted, so that a search is a binary
// search. Texts are CP866.
#pragma once

#include <cstddef>
#include <cstdint>

namespace natal::atlas_data {

struct Place {
  const char* name;            // the Russian name in capitals, or the Latin one when it has none
  const char* latin;           // the GeoNames name (ASCII)
  const char* country;         // ISO 3166 code
  const char* region;          // capitals: the regional centre or the region, when known
  const char* zone;            // IANA time zone
  double latitude, longitude;  // degrees, north and east positive
  std::int32_t population;
};

struct Key {
  const char* key;      // AtlasKey of the name
  const char* shown;    // the name a match shows, in capitals (Russian for a Latin match)
  std::uint32_t place;  // index into kPlaces
};

struct Country {
  const char* code;
  const char* name;
};

extern const Place kPlaces[];
extern const std::size_t kPlaceCount;
extern const Key kKeys[];  // sorted by key (bytes unsigned), each place once per key
extern const std::size_t kKeyCount;
extern const Country kCountries[];
extern const std::size_t kCountryCount;

}  // namespace natal::atlas_data
