/*
 * Turns a place name into coordinates, from the stored places or by prompting, then fills one
 * query from them, the chart state and the given clock time and zone, and casts the houses.
 */
#include "chart/cast_houses.h"

#include <optional>
#include <string>

#include "chart/coordinate_prompt.h"

namespace chart {

std::optional<GeoPlace> PlaceCoordinates(const ChartState& state, std::string_view place) {
  if (const std::optional<GeoPlace> known = FindGeoPlace(place)) return *known;
  const std::optional<double> latitude = PromptCoordinate(state, Coordinate::kLatitude);
  // Longitude is asked only after a latitude was given, so an empty longitude stands for a cancel
  // at either prompt.
  const std::optional<double> longitude =
      latitude ? PromptCoordinate(state, Coordinate::kLongitude) : std::nullopt;
  ClearCoordinateStrip(180);
  if (!longitude) return std::nullopt;
  GeoPlace coordinates;
  coordinates.latitude = *latitude;
  coordinates.longitude = *longitude;
  AppendGeoPlace(place, coordinates);
  return coordinates;
}

std::optional<HouseCast> CastHouses(const ChartState& state, std::string_view place, double zone,
                                    double chartTime) {
  std::string name(place.substr(0, 255));
  // Remembered before the birth place replaces the empty name, because the current midheaven is
  // passed on only in that case.
  const bool givenMidheaven = name.empty();
  if (givenMidheaven) name = state.chart.birthPlace;

  HouseCastQuery query;
  query.siderealBase = ReadSiderealBase();
  const std::optional<GeoPlace> coordinates = PlaceCoordinates(state, name);
  if (!coordinates) return std::nullopt;
  query.longitude = coordinates->longitude;
  query.latitude = coordinates->latitude;
  query.clockTime = chartTime;
  query.zone = zone;
  query.houseSystem = state.chart.houseSystem;
  query.obliquity = state.chart.obliquity;
  if (givenMidheaven) query.midheaven = state.view.currentCusps[10];
  return CastChartHouses(query);
}

}  // namespace chart
