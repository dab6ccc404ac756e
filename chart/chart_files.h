// The chart files prepared outside the program: hsystem.dta, org1.dta, orgd.dta.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_state.h"

namespace chart {

// Header name of a house system (1..4); empty for any other value.
std::string HouseSystemName(int houseSystem);

// The chart name of org1.dta line 1: the text before the first comma (empty when
// the line holds no comma).
std::string NameBeforeComma(std::string_view line);

long WholeTextInteger(std::string_view text);

// The year of the date line: characters 7 to 10 (0 when they are not a number).
int YearOfDateLine(std::string_view dateLine);

// Cusps 7..12 from cusps 1..6: cusp + 180, less 360 when above 360 (360 stays).
void CompleteOppositeCusps(CuspSet& cusps);

// Readers of the three files (each opened, read from the start and closed). A
// missing file or a bad number ends the program with the run-time error report.
void ReadHouseSystem(ChartState& state);
void ReadPersonFile(ChartState& state);  // org1.dta
void ReadChartFile(ChartState& state);   // orgd.dta

}  // namespace chart
