// The place files of house casting: st.dta (the sidereal time base) and geo.dta
// (place names with their coordinates, grown by the places the user types).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chart {

// Coordinates in the DD.MM form of the file; east and north positive.
struct GeoPlace {
  double longitude = 0;
  double latitude = 0;
};

// The one number of st.dta: the sidereal time base in hours.
double ReadSiderealBase();

// The first record of geo.dta whose name line equals `place` exactly.
std::optional<GeoPlace> FindGeoPlace(std::string_view place);

// The three lines of a new geo.dta record, CR LF ended: the name; longitude and
// latitude right-aligned in 7 with 2 decimals (a blank between them when the
// longitude fills its field); the longitude rounded, in 4. Signed values keep
// their sign. The one writer of geo.dta records, the data tools' included.
std::string GeoRecord(std::string_view name, const GeoPlace& place);

// Adds a record at the end of geo.dta, on lines of its own. The new file is
// written beside the old one and takes its place only when complete: a failed
// append leaves geo.dta as it was.
void AppendGeoPlace(std::string_view name, const GeoPlace& place);

}  // namespace chart
