/*
 * Turns a tab-separated table of places into geo.dta records. ParsePlaces checks a row in full
 * before keeping it, so FormatPlaceRecord only converts the name and hands the values over.
 */
#include "data/tools/places_table.h"

#include <cmath>
#include <stdexcept>

#include "data/tools/cp866_text.h"
#include "formats/geo_file.h"

namespace datatools {

namespace {

double Coordinate(const std::string& where, const std::string& token, double limit) {
  const double value = CellNumber(where, token);
  const auto point = token.find('.');
  // The difference counts the point itself, so 3 means two characters after it: '37.37' has length
  // 5 and its point at 2.
  if (point == std::string::npos || token.size() - point != 3) {
    throw std::runtime_error(where + ": coordinate must be written DD.MM: '" + token + "'");
  }
  const int minutes = std::stoi(token.substr(point + 1));
  // The limit is compared with the DD.MM number as written: 180.00 passes, 180.01 does not.
  if (minutes > 59 || std::fabs(value) > limit) {
    throw std::runtime_error(where + ": coordinate out of range: '" + token + "'");
  }
  return value;
}

}  // namespace

std::vector<Place> ParsePlaces(std::string_view text) {
  std::vector<Place> places;
  for (const auto& line : TableLines(text)) {
    const auto cells = SplitTabs(line);
    const std::string where = "place '" + line + "'";
    if (cells.size() != 3 || cells[0].empty()) {
      throw std::runtime_error(where + ": expected name, longitude, latitude");
    }
    Place p{cells[0], Coordinate(where, cells[1], 180), Coordinate(where, cells[2], 90)};
    for (const auto& other : places) {
      if (other.name == p.name) throw std::runtime_error(where + ": name given twice");
    }
    places.push_back(p);
  }
  return places;
}

std::string FormatPlaceRecord(const Place& place) {
  return chart::GeoRecord(ToCp866(place.name), {place.longitude, place.latitude});
}

}  // namespace datatools
