// The natal chart as the forecast calculations take it: the bodies, the birth
// moment, the places and the cusps, and the table that links bodies to houses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace forecast {

// Row = body slot 0..15, column 0..15 (columns 1..12 are the houses).
using NphTable = std::array<std::array<std::int16_t, 16>, 16>;

struct NatalChart {
  std::string chartName;                   // ORGD.DTA line 1 (CP866)
  std::array<double, 16> bodyLongitude{};  // slots 10 and 12 are not in the file
  std::array<float, 16> bodyMotion{};      // degrees per day
  int day = 0;
  int month = 0;
  int year = 0;
  float localTime = 0;                // decimal hours
  int timeZone = 0;                   // hours: local time = universal time + zone
  float birthLongitude = 0;           // hours (degrees / 15)
  float birthLatitude = 0;            // degrees
  float residenceLongitude = 0;       // hours
  float residenceLatitude = 0;        // degrees
  std::array<float, 13> natalCusp{};  // 1..12
  std::array<float, 13> localCusp{};  // 1..12
  double birthJulianDay = 0;
};

}  // namespace forecast
