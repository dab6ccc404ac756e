// The chart files prepared outside the program: hsystem.dta, org1.dta, orgd.dta.
#pragma once

#include <string>
#include <string_view>

#include "astro/chart_record.h"

namespace chart {

// The chart name of org1.dta line 1: the text before the first comma (empty when
// the line holds no comma).
std::string NameBeforeComma(std::string_view line);

long WholeTextInteger(std::string_view text);

// The year of the date line: characters 7 to 10 (0 when they are not a number).
int YearOfDateLine(std::string_view dateLine);

// The chart's date for the sky's numbers: the day and the month before the first
// and the second point, the year after the second point, so that a one-digit day
// (1.05.1990) still gives 1990. A day or month that is not a number counts as 0;
// where the text after the second point is no year (up to four digits, blanks
// around), the year is that of YearOfDateLine.
struct ChartDate {
  int day = 0;
  int month = 0;
  int year = 0;
};
ChartDate DateOfDateLine(std::string_view dateLine);

// False when the day and month of a date line (the numbers before the first and
// the second point) are numbers but no date: month outside 1..12, day outside the
// month. A line without such numbers is not judged.
bool DayAndMonthInRange(std::string_view dateLine);

// Cusps 7..12 from cusps 1..6: cusp + 180, less 360 when above 360 (360 stays).
void CompleteOppositeCusps(CuspSet& cusps);

// Readers of the three files (each opened, read from the start and closed). A
// missing file, a bad number or a value outside its range (a zone beyond 14 hours,
// a longitude or cusp outside 0..360, a clock time outside 0..24, a date that is
// none) ends the program with the run-time error report: 2, 106; a line or number
// past the end of the file, 62.
void ReadHouseSystem(ChartRecord& chart);
void ReadPersonFile(ChartRecord& chart);  // org1.dta
void ReadChartFile(ChartRecord& chart);   // orgd.dta

}  // namespace chart
