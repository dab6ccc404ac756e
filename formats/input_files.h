// The forecast program's input files: NPH.DTA (bodies to houses), the chart files
// ORG1.DTA and ORGD.DTA, read once at start, and HSYSTEM.DTA, read every period.
#pragma once

#include "astro/natal_chart.h"
#include "formats/chart_layout.h"

namespace forecast {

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
