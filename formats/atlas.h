// The atlas the program carries (data/atlas/places.tsv, from GeoNames): places
// found by any of their names, in Russian or Latin letters, in any case, Е and Ё
// alike; and the place nearest to given coordinates, for its time zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/place_key.h"

namespace natal {

struct AtlasPlace {
  std::string name;     // CP866 capitals: the name that matched (the Russian one for a Latin match)
  std::string latin;    // the GeoNames name (ASCII)
  std::string country;  // ISO 3166 code
  std::string region;   // CP866: the regional centre, when known
  double latitude = 0, longitude = 0;  // degrees, north and east positive
  std::string zone;                    // IANA time zone
  long population = 0;
};

// Every place one of whose names equals `name` (CP866) after folding (AtlasKey); the
// most populous first, a place of the former USSR before a foreign one of like size.
std::vector<AtlasPlace> FindAtlasPlaces(const std::string& name);

// The atlas place nearest to the coordinates (degrees) within `maxDegrees`.
std::optional<AtlasPlace> NearestAtlasPlace(double latitude, double longitude,
                                            double maxDegrees = 1.0);

// The Russian name of a country (CP866), or its code.
std::string CountryName(const std::string& code);

// "ОРЁЛ - Россия, ОРЁЛ (52.97, 36.08)" in CP866, for a list of matches.
std::string DescribeAtlasPlace(const AtlasPlace& place);

}  // namespace natal
