#include "forecast/event_search.h"

#include <cmath>

#include "forecast/report_format.h"
#include "forecast/request.h"
#include "forecast/tables.h"

namespace forecast {
namespace {

constexpr int kPointCount = 28;
constexpr int kAspectCount = 7;  // 0, 30, 60, 90, 120, 150, 180
constexpr int kMoonSlot = 8;

// Sidereal time, south node, Selena and Proserpina take no part in the search.
bool Searched(int point) {
  return point != 10 && point != 12 && point != 14 && point != 15;
}

double ProgressedLongitude(const ProgressedChart& c, int point) {
  if (point >= kFirstCuspPoint) return c.Cusp[static_cast<std::size_t>(point - 15)];
  return c.BodyLongitude[static_cast<std::size_t>(point)];
}

double ProgressedRate(const ProgressedChart& c, int point) {
  if (point >= kFirstCuspPoint) return c.CuspRate[static_cast<std::size_t>(point - 15)];
  return c.BodyMotion[static_cast<std::size_t>(point)];
}

double NatalLongitude(const NatalChart& natal, int point) {
  if (point >= kFirstCuspPoint) return natal.natalCusp[static_cast<std::size_t>(point - 15)];
  return natal.bodyLongitude[static_cast<std::size_t>(point)];
}

}  // namespace

std::vector<AspectEvent> FindAspectEvents(const ProgressedChart& progressed,
                                          const NatalChart& natal, const CalendarDate& periodDate,
                                          int mode) {
  const double bodyDivisor = ForecastModes[static_cast<std::size_t>(mode)].bodyDivisor;
  const int startYear = periodDate.year;
  const int startDay = DayOfYear(periodDate.year, periodDate.month, periodDate.day);
  const int startYearLength = 365 + IsLeapYear(startYear);

  std::vector<AspectEvent> events;
  for (int p = 0; p < kPointCount; ++p) {
    if (!Searched(p)) continue;
    const double x = ProgressedLongitude(progressed, p);
    const double s = ProgressedRate(progressed, p);
    for (int n = 0; n < kPointCount; ++n) {
      if (!Searched(n)) continue;
      const double d = NatalLongitude(natal, n) - x;
      double separation = std::fabs(d);
      if (separation > 180) separation = 360 - separation;
      const bool ahead = (d >= 0 && d <= 180) || d < -180;
      for (int a = 0; a < kAspectCount; ++a) {
        const double diff = separation - AspectAngles[static_cast<std::size_t>(a)];
        if (std::fabs(diff) > 1.05 * std::fabs(s)) continue;
        if (p != kMoonSlot && std::fabs(diff) > 2.5) continue;
        if (s == 0) break;  // never dated: the pair is left
        const bool applying = diff == 0 || (ahead && diff > 0 && s > 0) ||
                              (ahead && diff < 0 && s < 0) || (!ahead && diff < 0 && s > 0) ||
                              (!ahead && diff > 0 && s < 0);
        if (!applying) break;  // separating: the next natal point
        // Days after the period start at which the aspect is exact.
        const double t = bodyDivisor * std::fabs(diff) / std::fabs(s);
        if (!std::isfinite(t)) continue;  // no date: a chart value out of all reason
        double dayNumber = startDay + t;
        int year = startYear;
        // A date more than a year ahead (a start late in December and an orb near
        // its limit) is carried on until it lies within its year.
        for (int yearLength = startYearLength; dayNumber >= yearLength + 1;
             yearLength = 365 + IsLeapYear(year)) {
          ++year;
          dayNumber -= yearLength;
        }
        const MonthDay md = MonthAndDay(year, TruncToInt(dayNumber));
        AspectEvent event;
        event.progressedPoint = p;
        event.natalPoint = n;
        event.angle = static_cast<int>(AspectAngles[static_cast<std::size_t>(a)]);
        event.date.day = md.day;
        event.date.month = md.month;
        event.date.year = year;
        events.push_back(event);
      }
    }
  }
  SortEventsByDate(events);
  return events;
}

}  // namespace forecast
