// One chart as its files give it: names and places, zone, date and times, the
// bodies and the cusp sets, the house system.
#pragma once

#include <array>
#include <string>

#include "astro/bodies.h"
#include "astro/houses/cusp_set.h"

namespace chart {

using houses::CuspSet;

constexpr int kBodyCount = astro::kChartBodyCount;

struct Body {
  double longitude = 0;    // degrees
  double dailyMotion = 0;  // degrees a day; negative: retrograde
};

struct ChartRecord {
  int houseSystem = 1;  // low byte of hsystem.dta
  std::string chartName;
  std::string birthPlace;
  std::string residencePlace;  // empty when equal to the birth place
  double timeZone = 0;         // hours east of universal time
  std::string dateLine;
  int year = 0;                                      // characters 7..10 of the date line
  int returnKind = 0;                                // 0 ordinary, 1 solar, 2 lunar
  double chartTime = 0;                              // H.MMSS
  double chartTimeAsRead = 0;                        // kept for resets
  std::array<double, kBodyCount> longitudeAsRead{};  // kept for the midheaven correction
  double julianDay = 0;
  std::array<Body, kBodyCount> bodies{};
  CuspSet natalCusps{};
  CuspSet fileNatalCusps{};
  CuspSet localCusps{};
  bool localSetPresent = false;
  double obliquity = 0;  // radians
};

}  // namespace chart
