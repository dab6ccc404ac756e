// The places of a geo.dta text, for finding a place by a name typed in any case,
// and the geo.dta text with a new record appended (the chart program's record
// layout, chart::GeoRecord).
#pragma once

#include <string>
#include <vector>

#include "astro/casting.h"

namespace natal {

// The lines of a chart-directory text file: CR LF or LF, the text ends at a ^Z; a
// last line without a line end counts.
std::vector<std::string> TextLines(const std::string& text);

// Every record of a geo.dta text (CP866): the name line and the two coordinates.
std::vector<ChartPlace> GeoPlaces(const std::string& geoText);

// The records whose name equals `name` in capitals with Ё as Е; an exact match
// comes first.
std::vector<ChartPlace> MatchGeoPlaces(const std::vector<ChartPlace>& places,
                                       const std::string& name);

// The text followed by the record of `place` on lines of its own (an end mark
// Ctrl-Z removed, a last line without its line end ended).
std::string AppendGeoRecord(std::string geoText, const ChartPlace& place);

}  // namespace natal
