#include "chart/cast_houses.h"

#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/chart_moment.h"
#include "astro/houses/houses.h"
#include "astro/sexagesimal.h"
#include "astro/wheel_geometry.h"
#include "chart/coordinate_prompt.h"
#include "formats/geo_file.h"

namespace chart {

void CastHouses(ChartState& state, std::string_view place, double zone, double& time,
                CuspSet& cusps) {
  std::string name(place.substr(0, 255));
  const bool givenMidheaven = name.empty();
  if (givenMidheaven) name = state.birthPlace;

  const double siderealBase = ReadSiderealBase();
  GeoPlace coordinates;
  if (const std::optional<GeoPlace> known = FindGeoPlace(name)) {
    coordinates = *known;
  } else {
    coordinates.latitude = PromptCoordinate(state, Coordinate::kLatitude);
    coordinates.longitude = PromptCoordinate(state, Coordinate::kLongitude);
    ClearCoordinateStrip(180);
    AppendGeoPlace(name, coordinates);
  }
  const double longitude = astro::DegreesFromDdMm(coordinates.longitude);
  const double latitude = astro::DegreesFromDdMm(coordinates.latitude);

  time = UniversalTime(astro::HoursFromClock(time), zone);
  double theta = LocalSiderealAngle(siderealBase, time, longitude);

  if (givenMidheaven) {
    const GivenMidheavenMoment moment =
        GivenMidheaven(state.currentCusps[10], theta, time, zone, state.obliquity);
    // Every body moves by its own daily motion over the hours the clock moved, so
    // the chart is the chart of the new moment.
    for (int k = 0; k < kBodyCount; ++k) {
      Body& body = state.bodies[static_cast<std::size_t>(k)];
      body.longitude = astro::Reduce360(state.longitudeAsRead[static_cast<std::size_t>(k)] +
                                        body.dailyMotion * moment.hoursMoved / 24);
    }
    time = moment.chartTime;
    theta = moment.siderealAngle;
  }

  const double rho = houses::kChartHouseConstants.degreesPerRadian;
  houses::ComputeHouses(theta, latitude / rho, state.houseSystem, state.obliquity,
                        houses::kChartHouseConstants, cusps);
}

}  // namespace chart
