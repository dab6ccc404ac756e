// The sample chart: orgd.dta and st.dta computed from the chart moment and the
// places of org1.dta, with the forecast program's ephemeris and the house system
// of hsystem.dta, so that the chart files agree with what both programs compute.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "houses/cusp_set.h"

namespace datatools {

struct SampleChartSource {
  std::string chartName;  // UTF-8, orgd.dta line 1
  int day = 0, month = 0, year = 0;
  double clockTime = 0;  // H.MMSS, local clock time
  // From org1.dta.
  double zone = 0;                                       // hours
  double birthLongitude = 0, birthLatitude = 0;          // D.MMSS
  double residenceLongitude = 0, residenceLatitude = 0;  // D.MMSS
  int houseSystem = 1;                                   // hsystem.dta
};

struct BodyLine {
  double longitude = 0;    // degrees, [0, 360)
  double dailyMotion = 0;  // degrees per day
};

struct SampleChart {
  std::array<BodyLine, 14> bodies{};  // orgd.dta order, body k
  houses::CuspSet natal{};            // birth place
  houses::CuspSet local{};            // place of residence
  double julianDay = 0;               // the chart moment (UT)
  double siderealTime0h = 0;          // hours, Greenwich, 0h UT of the chart date
  double universalTime = 0;           // hours
};

// Reads the moment file ("name", "date DD.MM.YYYY", "time H.MMSS" lines, tab
// separated), org1.dta's text (UTF-8) for the zone and the places, and the
// house-system source.
SampleChartSource ParseSampleChartSource(std::string_view moment, std::string_view org1,
                                         std::string_view houseSystem);

SampleChart ComputeSampleChart(const SampleChartSource& source);

// orgd.dta (CP866, CR LF, 31 lines) and st.dta.
std::string FormatOrgd(const SampleChartSource& source, const SampleChart& chart);
std::string FormatSiderealTimeBase(const SampleChart& chart);

}  // namespace datatools
