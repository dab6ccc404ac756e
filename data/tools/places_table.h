// The place file geo.dta from a readable table of places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct Place {
  std::string name;      // UTF-8
  double longitude = 0;  // DD.MM, east positive
  double latitude = 0;   // DD.MM, north positive
};

// Lines "name<TAB>longitude<TAB>latitude"; throws on a malformed line, a
// coordinate whose minutes are not 00..59, or a name given twice.
std::vector<Place> ParsePlaces(std::string_view text);

// One geo.dta record, written by the chart program's own writer (chart::GeoRecord):
// the name; longitude and latitude right-aligned in 7 characters with 2 decimals;
// the longitude rounded to the nearest degree (halves to even), right-aligned in 4.
// CP866, CR LF.
std::string FormatPlaceRecord(const Place& place);

}  // namespace datatools
