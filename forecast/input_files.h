// The forecast program's input files: NPH.DTA (bodies to houses), the chart files
// ORG1.DTA and ORGD.DTA, read once at start, and HSYSTEM.DTA, read every period.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace forecast {

// Row = body slot 0..15, column 0..15 (columns 1..12 are the houses).
using NphTable = std::array<std::array<std::int16_t, 16>, 16>;

// ORG1.DTA line 16 holds the residence longitude, or one of these codes: the
// residence is the birth place, or the second place (lines 11 and 12).
constexpr float kResidenceAtBirthPlace = 200.0f;
constexpr float kResidenceAtSecondPlace = 300.0f;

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

// Reads NPH.DTA in row order until its end; entries not given stay 0.
// Once row 13 has been read, (13, 8) is 1 and (13, 13) is 8.
void LoadNphTable(NphTable& table);

// Reads ORG1.DTA and ORGD.DTA and converts them. Returns false,
// with nothing read, when ORG1.DTA holds no chart: it is empty (or blank), or its
// first field is empty and no field follows. A value outside its range (a longitude outside
// 0..360, a latitude beyond ±90, a zone beyond ±14 hours, a date that does not
// exist, a clock time past 24 hours, a Julian day outside the years 1 to 9999)
// ends the program with run-time error 106 naming the file.
bool LoadNatalChart(NatalChart& chart);

// The house-system code of HSYSTEM.DTA.
int ReadHouseSystem();

}  // namespace forecast
