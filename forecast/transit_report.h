// The report of a transit period: the search on the real sky, page 1 (the transiting
// bodies at the period's start beside the natal cusps of the residence) with its
// pause, then page 2 as the progressions write it.
#pragma once

#include <vector>

#include "astro/aspect_search.h"
#include "astro/transits.h"
#include "forecast/report.h"

namespace forecast {

// Page 1 of a transit period and its pause: false when the user pressed Esc.
bool ShowTransitChart(const ReportInput& input, const TransitSearch& search);

// One transit period from search to the last event: false when it ends at page 1's
// pause (Esc) or because the library could not compute it (said on the screen,
// after which a key returns to the main menu).
bool WriteTransitReport(const ReportInput& input, std::vector<AspectEvent>& events);

}  // namespace forecast
