#include "chart/cast_houses.h"

#include <optional>
#include <string>

#include "chart/coordinate_prompt.h"

namespace chart {

GeoPlace PlaceCoordinates(const ChartState& state, std::string_view place) {
  if (const std::optional<GeoPlace> known = FindGeoPlace(place)) return *known;
  GeoPlace coordinates;
  coordinates.latitude = PromptCoordinate(state, Coordinate::kLatitude);
  coordinates.longitude = PromptCoordinate(state, Coordinate::kLongitude);
  ClearCoordinateStrip(180);
  AppendGeoPlace(place, coordinates);
  return coordinates;
}

HouseCast CastHouses(const ChartState& state, std::string_view place, double zone,
                     double chartTime) {
  std::string name(place.substr(0, 255));
  const bool givenMidheaven = name.empty();
  if (givenMidheaven) name = state.birthPlace;

  HouseCastQuery query;
  query.siderealBase = ReadSiderealBase();
  const GeoPlace coordinates = PlaceCoordinates(state, name);
  query.longitude = coordinates.longitude;
  query.latitude = coordinates.latitude;
  query.clockTime = chartTime;
  query.zone = zone;
  query.houseSystem = state.houseSystem;
  query.obliquity = state.obliquity;
  if (givenMidheaven) query.midheaven = state.currentCusps[10];
  return CastChartHouses(query);
}

}  // namespace chart
