// The atlas as the build compiles it from data/atlas/places.tsv and countries.tsv
// (generate_atlas): the places with their numbers, and one key per name of a place,
// folded as AtlasKey folds a typed name and sorted, so that a search is a binary
// search. Texts are CP866, each an offset into kText where it stands with a NUL
// after it: offsets, unlike pointers, need no relocation when the program starts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace natal::atlas_data {

using Text = std::uint32_t;  // offset into kText

struct Place {
  Text name;                   // the Russian name in capitals, or the Latin one without it
  Text latin;                  // the GeoNames name (ASCII)
  Text country;                // ISO 3166 code
  Text region;                 // capitals: the regional centre or the region, when known
  Text zone;                   // IANA time zone
  double latitude, longitude;  // degrees, north and east positive
  std::int32_t population;
};

struct Key {
  Text key;             // AtlasKey of the name
  Text shown;           // the name a match shows, in capitals (Russian for a Latin match)
  std::uint32_t place;  // index into kPlaces
};

struct Country {
  Text code;
  Text name;
};

extern const char kText[];
extern const Place kPlaces[];
extern const std::size_t kPlaceCount;
extern const Key kKeys[];  // sorted by key (bytes unsigned), each place once per key
extern const std::size_t kKeyCount;
extern const Country kCountries[];
extern const std::size_t kCountryCount;

}  // namespace natal::atlas_data
