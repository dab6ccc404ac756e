// The aspects that the progressed points make to the natal points within a period.
#pragma once

#include <vector>

#include "forecast/calendar.h"
#include "forecast/forecast_chart.h"
#include "forecast/input_files.h"
#include "forecast/report.h"

namespace forecast {

// The applying aspects of the period with the dates they become exact, in date order.
// The list is not bounded: a period with more than 71 events keeps them all.
std::vector<AspectEvent> FindAspectEvents(const ProgressedChart& progressed,
                                          const NatalChart& natal, const CalendarDate& periodDate,
                                          int mode);

}  // namespace forecast
