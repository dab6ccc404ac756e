#include "astro/event_search.h"

#include <algorithm>
#include <cmath>

#include "astro/bodies.h"

namespace forecast {
namespace {

constexpr int kPointCount = 28;
constexpr int kAspectCount = 7;  // 0, 30, 60, 90, 120, 150, 180
// The orb of a progressed point: 1.05 times its motion in the period (one body
// divisor of days), and, but for the Moon, no more than 2.5°.
constexpr double kReachPerMotion = 1.05;
constexpr double kMaxOrb = 2.5;

// Sidereal time, south node, Selena and Proserpina take no part in the search.
bool Searched(int point) {
  return point != astro::kSlotSiderealTime && point != astro::kSlotSouthNode &&
         point != astro::kSlotSelena && point != astro::kSlotProserpina;
}

double ProgressedLongitude(const ProgressedChart& c, int point) {
  if (point >= kFirstCuspPoint) return c.cusp[static_cast<std::size_t>(point - 15)];
  return c.bodyLongitude[static_cast<std::size_t>(point)];
}

double ProgressedRate(const ProgressedChart& c, int point) {
  if (point >= kFirstCuspPoint) return c.cuspRate[static_cast<std::size_t>(point - 15)];
  return c.bodyMotion[static_cast<std::size_t>(point)];
}

double NatalLongitude(const NatalChart& natal, int point) {
  if (point >= kFirstCuspPoint) return natal.natalCusp[static_cast<std::size_t>(point - 15)];
  return natal.bodyLongitude[static_cast<std::size_t>(point)];
}

long DateKey(const AspectEvent& e) {
  return 10000L * e.date.year + 100L * e.date.month + e.date.day;
}

}  // namespace

// By date, events of the same date in their found order: the order a repeated
// selection of the earliest remaining event (the first found on a tie) gives.
void SortEventsByDate(std::vector<AspectEvent>& events) {
  std::stable_sort(events.begin(), events.end(), [](const AspectEvent& a, const AspectEvent& b) {
    return DateKey(a) < DateKey(b);
  });
}

std::vector<AspectEvent> FindAspectEvents(const ProgressedChart& progressed,
                                          const NatalChart& natal, const CalendarDate& periodDate,
                                          int mode) {
  const double bodyDivisor = kProgressionRates[static_cast<std::size_t>(mode)].bodyDivisor;
  const int startYear = periodDate.year;
  const int startDay = DayOfYear(periodDate.year, periodDate.month, periodDate.day);
  const int startYearLength = 365 + IsLeapYear(startYear);

  std::vector<AspectEvent> events;
  for (int p = 0; p < kPointCount; ++p) {
    if (!Searched(p)) continue;
    const double x = ProgressedLongitude(progressed, p);
    const double s = ProgressedRate(progressed, p);
    double orb = kReachPerMotion * std::fabs(s);
    if (p != astro::kSlotMoon && orb > kMaxOrb) orb = kMaxOrb;
    for (int n = 0; n < kPointCount; ++n) {
      if (!Searched(n)) continue;
      const double d = NatalLongitude(natal, n) - x;
      double separation = std::fabs(d);
      if (separation > 180) separation = 360 - separation;
      const bool ahead = (d >= 0 && d <= 180) || d < -180;
      // Only the Moon's orb can exceed kMaxOrb: for every other point no angle but the
      // nearest one (the angles are 30° apart) can pass, so only that one is tried.
      int first = 0;
      int last = kAspectCount - 1;
      if (p != astro::kSlotMoon) {
        // Compared before the conversion: a damaged file can give any value here.
        const double nearest = separation / 30 + 0.5;
        first = nearest >= 1 ? (nearest < kAspectCount ? static_cast<int>(nearest) : last) : 0;
        last = first;
      }
      for (int a = first; a <= last; ++a) {
        const double diff = separation - AspectAngles[static_cast<std::size_t>(a)];
        if (std::fabs(diff) > orb) continue;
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
