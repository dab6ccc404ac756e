// The aspects that the progressed points make to the natal points within a period.
#pragma once

#include <array>
#include <vector>

#include "astro/calendar.h"
#include "astro/natal_chart.h"
#include "astro/progressions.h"

namespace forecast {

// Aspect angles in degrees, index 0..10 (0..6 are the ones the search dates).
inline constexpr std::array<float, 11> AspectAngles = {0.0f,   30.0f, 60.0f, 90.0f,  120.0f, 150.0f,
                                                       180.0f, 72.0f, 45.0f, 135.0f, 144.0f};

// The points of the search: body slots 0..15, then the cusps 1..12 as 16..27.
constexpr int kFirstCuspPoint = 16;

struct AspectEvent {
  int progressedPoint = 0;  // 0..15 body slot, 16..27 cusp 1..12
  int natalPoint = 0;
  int angle = 0;  // 0, 30, 60, 90, 120, 150, 180
  CalendarDate date;
  bool retrograde = false;  // transits only: made while the transiting body moves backwards
};

// Earliest date first; events on the same date in the order they were found.
void SortEventsByDate(std::vector<AspectEvent>& events);

// The applying aspects of the period with the dates they become exact, in date order.
// The list is not bounded: a period with more than 71 events keeps them all.
std::vector<AspectEvent> FindAspectEvents(const ProgressedChart& progressed,
                                          const NatalChart& natal, const CalendarDate& periodDate,
                                          int mode);

}  // namespace forecast
