/*
 * Turns place and clock time into a local sidereal angle, which a given midheaven replaces before
 * the cusps are computed; the hours the clock moved then shift the bodies to match.
 */
#include "astro/house_cast.h"

#include <cstddef>

#include "astro/angles.h"
#include "astro/chart_moment.h"
#include "astro/sexagesimal.h"

namespace chart {

HouseCast CastChartHouses(const HouseCastQuery& query) {
  const double longitude = astro::DegreesFromDdMm(query.longitude);
  const double latitude = astro::DegreesFromDdMm(query.latitude);

  HouseCast cast;
  cast.universalTime = UniversalTime(astro::HoursFromClock(query.clockTime), query.zone);
  cast.chartTime = query.clockTime;
  double theta = LocalSiderealAngle(query.siderealBase, cast.universalTime, longitude);
  if (query.midheaven) {
    const GivenMidheavenMoment moment =
        GivenMidheaven(*query.midheaven, theta, cast.universalTime, query.zone, query.obliquity);
    cast.chartTime = moment.chartTime;
    cast.hoursMoved = moment.hoursMoved;
    theta = moment.siderealAngle;
  }

  const double rho = houses::kChartHouseConstants.degreesPerRadian;
  // No ascendant is passed, so equal houses of code 3 start from the Koch ascendant of theta.
  cast.status = houses::ComputeHouses(theta, latitude / rho, query.houseSystem, query.obliquity,
                                      houses::kChartHouseConstants, cast.cusps);
  return cast;
}

void MoveChartToCast(ChartRecord& chart, const HouseCast& cast) {
  chart.chartTime = cast.chartTime;
  for (std::size_t k = 0; k < chart.bodies.size(); ++k) {
    Body& body = chart.bodies[k];
    // Starting from the longitude as read keeps a repeated call from adding the shift twice; 12° a
    // day over 2 hours gives 1°, and negative hours move the body back.
    body.longitude =
        astro::Reduce360(chart.longitudeAsRead[k] + body.dailyMotion * cast.hoursMoved / 24);
  }
}

}  // namespace chart
