// The report of a transit period: the search on the real sky, page 1 (the transiting
// bodies at the period's start beside the natal cusps of the residence) with its
// pause, then page 2 as the progressions write it.
#pragma once

#include <vector>

#include "astro/event_search.h"
#include "astro/transits.h"
#include "forecast/report.h"

namespace forecast {

// The passes of the request's period on the real sky; not ok when the library
// cannot compute it (its files missing, a date they do not cover).
TransitSearch SearchTransitPeriod(const ForecastRequest& request, const NatalChart& natal);

// Says on the screen why the period could not be computed, and waits for a key.
void ShowTransitFailure(const TransitSearch& search);

// Page 1 with its pause, then page 2 with the period's events: false when the user
// pressed Esc at the pause.
bool WriteTransitReport(const ReportInput& input, const TransitSearch& search,
                        std::vector<AspectEvent>& events);

}  // namespace forecast
