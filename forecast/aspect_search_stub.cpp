// Stand-in for the aspect search until it is built: no events.
#include "forecast/aspect_search.h"

namespace forecast {

std::vector<AspectEvent> FindAspectEvents(const ProgressedChart&, const NatalChart&,
                                          const CalendarDate&, int) {
  return {};
}

}  // namespace forecast
