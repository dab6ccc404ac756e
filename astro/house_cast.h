// The houses of a chart moment at a place: the chart program's cast for a local
// chart and for a given midheaven.
#pragma once

#include <optional>

#include "astro/chart_record.h"
#include "astro/houses/houses.h"

namespace chart {

struct HouseCastQuery {
  double siderealBase = 0;  // hours: the sidereal time base of the chart's date
  double longitude = 0;     // DD.MM, east positive
  double latitude = 0;      // DD.MM, north positive
  double clockTime = 0;     // H.MMSS
  double zone = 0;          // hours east of universal time
  int houseSystem = houses::kKoch;
  double obliquity = 0;  // radians
  // Degrees: the houses of the moment this degree culminates (the clock time moves).
  std::optional<double> midheaven;
};

struct HouseCast {
  houses::HouseReport status;
  CuspSet cusps{};           // 1..12; entry 0 holds no cusp
  double universalTime = 0;  // decimal hours: the universal time of the clock time asked for
  double chartTime = 0;      // H.MMSS: the clock time asked for, or the one of the midheaven
  double hoursMoved = 0;     // the chart time less the clock time asked for (0 without midheaven)
};

HouseCast CastChartHouses(const HouseCastQuery& query);

// The chart at the moment of a midheaven cast: its chart time, and every body
// moved from its longitude as read by its own daily motion over the hours the
// clock moved.
void MoveChartToCast(ChartRecord& chart, const HouseCast& cast);

}  // namespace chart
