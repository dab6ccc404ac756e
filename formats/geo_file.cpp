#include "formats/geo_file.h"

#include <cmath>
#include <cstdio>

#include "platform/dos_file.h"

namespace chart {

namespace {

constexpr std::string_view kSiderealFile = "st.dta";
constexpr std::string_view kGeoFile = "geo.dta";

}  // namespace

double ReadSiderealBase() {
  dos::TextFile f;
  dos::OpenRead(f, kSiderealFile);
  // Any sensible base lies within a day; ten days leave room for hand edits.
  const double base = dos::ReadNumberWithin(f, -240, 240);
  dos::Close(f);
  return base;
}

std::optional<GeoPlace> FindGeoPlace(std::string_view place) {
  dos::TextFile f;
  dos::OpenRead(f, kGeoFile);
  std::optional<GeoPlace> found;
  // Blank lines after the last record end the file; a record cut short is an error.
  while (!dos::SeekEof(f)) {
    const std::string name = dos::ReadLine(f);
    GeoPlace p;
    p.longitude = dos::ReadNumberWithin(f, -180, 180);
    p.latitude = dos::ReadNumberWithin(f, -90, 90);
    dos::ReadNumberToEnd(f);  // the rounded longitude, not used
    dos::SkipLine(f);
    if (name == place) {
      found = p;
      break;
    }
  }
  dos::Close(f);
  return found;
}

std::string GeoRecord(std::string_view name, const GeoPlace& place) {
  // + 0.0 turns -0 into 0, so that no "-0.00" is written.
  char longitude[64];
  std::snprintf(longitude, sizeof longitude, "%7.2f", place.longitude + 0.0);
  char latitude[64];
  std::snprintf(latitude, sizeof latitude, "%7.2f", place.latitude + 0.0);
  char rounded[32];
  // Rounded to the nearest degree, halves to the even neighbour.
  std::snprintf(rounded, sizeof rounded, "%4.0f", std::nearbyint(place.longitude) + 0.0);
  std::string record(name);
  record += "\r\n";
  record += longitude;
  // A longitude that fills its field would run into the latitude and be read back
  // as one number: a blank keeps them apart.
  if (latitude[0] != ' ') record += ' ';
  record += latitude;
  record += "\r\n";
  record += rounded;
  record += "\r\n";
  return record;
}

void AppendGeoPlace(std::string_view name, const GeoPlace& place) {
  dos::TextFile f;
  dos::OpenAppendSafely(f, kGeoFile);
  dos::Write(f, GeoRecord(name, place));
  dos::Close(f);
}

}  // namespace chart
