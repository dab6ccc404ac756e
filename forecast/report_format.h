// The pieces of the report pages, as texts: angles within their signs, the rows of
// the progressed chart, the event lines with their marks and houses, and the names
// of the forecast text files of an event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astro/event_search.h"
#include "astro/calendar.h"
#include "astro/progressions.h"
#include "forecast/report.h"
#include "formats/input_files.h"

namespace forecast {

struct SignPosition {
  int degrees = 0;  // within the sign
  int minutes = 0;
  int seconds = 0;  // bodies only
  int sign = 1;     // 1..12
};

SignPosition CuspInSign(float longitude);
SignPosition BodyInSign(double longitude);

// Body slot shown in row 1..14 of the progressed chart (slots 10 and 12 are not).
int RowBodySlot(int row);
// Row 1..12: the cusp part, 31 characters.
std::string CuspColumns(const ProgressedChart& chart, int row);
// The body part of a row, with " R" or " S" at its end.
std::string BodyColumns(const ProgressedChart& chart, int row);
// The body part of a row for any body: `last` is the wide name of row 14, which has
// no " S".
std::string BodyPositionColumns(int slot, double longitude, float motion, bool last);
// Row 1..12 of a natal cusp: as CuspColumns, the rate column blank.
std::string NatalCuspColumns(int row, float longitude);

// " +" or " -".
std::string_view EventMark(const AspectEvent& event, const NphTable& nph);
// Day and month blank-padded to two characters: " 5. 3.1995".
std::string EventDateText(const CalendarDate& date);
// The event line as the screen and the report file show it (the printer puts three
// blanks in front); a transit made backwards has " R" after its date.
std::string EventLine(const AspectEvent& event, const NphTable& nph);

// Houses a point is linked to for its texts: a cusp its own house, a body every house
// whose column in its NphTable row is not 0.
std::vector<int> LinkedHouses(int point, const NphTable& nph);
// "1".."9", "x", "y", "z".
char HouseLetter(int house);
// The text files of an event in the order they are read, each house pair once:
// h540.TXT, hx81.TXT, ...
std::vector<std::string> EventTextNames(const AspectEvent& event, std::string_view mark,
                                        const NphTable& nph);

}  // namespace forecast
