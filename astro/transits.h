// Transits: the moments within a period at which a body of the real sky (Swiss
// Ephemeris: geocentric, tropical, apparent) stands at an exact aspect of 0, 30, 60,
// 90, 120, 150 or 180° to a point of the natal chart, every pass of a retrograde
// loop counted, each dated by the day of the chart's clock on which it is exact.
//
// How a pass is found: the bodies are sampled (longitude and daily motion) on a
// grid of 2 days (Sun to Mars) or 8 days (Jupiter to Pluto, the node), far shorter
// than the shortest stretch between two stations of any of them (Mercury's loop,
// about 20 days), so that a sign change of the motion between two nodes brackets
// each station. The station is found to a second on the library's motion (from the
// zero of the interpolant's) and split off, so that a pass made at the station itself
// is one pass and any target short of it is passed twice; each monotonic piece then
// crosses a target longitude at most
// once: the crossing is bracketed by the piece's ends and solved on the Hermite
// interpolant through four nodes (values and motions), which stays within 6e-5° of
// the library's longitude (worst seen, 1900 to 2020), and within 7.4e-4° for a planet
// less than 10° from the Sun, whose light the library bends. For the slow planets
// that is minutes of time, for the fast ones seconds. Where it could move the date (a
// pass closer to a local midnight than the bound allows, every pass on a piece beside
// a station), the moment is refined on the library itself, by a bracketed Newton
// iteration, to a second.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "astro/event_search.h"
#include "astro/calendar.h"
#include "astro/natal_chart.h"

namespace forecast {

// The two transit modes, numbered after the four progressions and directions.
constexpr int kYearTransitsMode = 5;
constexpr int kMonthTransitsMode = 6;
constexpr bool IsTransitMode(int mode) {
  return mode == kYearTransitsMode || mode == kMonthTransitsMode;
}

// The transiting body slots of each mode, in slot order: Pluto, Neptune, Uranus,
// Saturn, Jupiter and the mean node for a year; Mars, Venus, Mercury and the Sun for
// a month.
inline constexpr std::array<int, 6> kYearTransitBodies = {0, 1, 2, 3, 4, 11};
inline constexpr std::array<int, 4> kMonthTransitBodies = {5, 6, 7, 9};
std::span<const int> TransitBodies(int mode);

// The natal points by point number 0..27: the body slots, then the natal cusps of the
// place of residence (ORGD.DTA's local set, or the birth cusps without one) as 16..27.
// Slots 10, 12, 14 and 15 are not searched.
using NatalPoints = std::array<double, 28>;
NatalPoints TransitNatalPoints(const NatalChart& natal);

struct TransitPosition {
  int slot = 0;
  double longitude = 0;    // degrees
  double dailyMotion = 0;  // degrees per day
};

struct TransitPass {
  int body = 0;         // body slot
  int natalPoint = 0;   // 0..27
  int angle = 0;        // 0, 30, 60, 90, 120, 150, 180
  double momentUt = 0;  // Julian day, universal time
  bool retrograde = false;
};

struct TransitSearch {
  bool ok = false;
  std::string error;                   // when not ok: what the library could not do
  std::vector<TransitPosition> start;  // the bodies at the period's start, in body order
  std::vector<TransitPass> passes;     // by body, natal point, angle, then moment
};

// Every pass in [startUt, endUt) (Julian days, UT) of the given bodies over the natal
// points. `zoneHours` (local clock = UT + zone) tells where the days begin.
TransitSearch FindTransitPasses(std::span<const int> bodies, const NatalPoints& natal,
                                double startUt, double endUt, double zoneHours);

// The date of the local clock (UT + zone) at a moment.
CalendarDate LocalDate(double momentUt, double zoneHours);

// The passes as the report lists them: dated by the local clock, in date order, equal
// dates in the order of the passes. Two passes of one aspect on either side of a
// station that fall on the same day are the one pass made at the station.
std::vector<AspectEvent> TransitEvents(const std::vector<TransitPass>& passes, double zoneHours);

// The period of a transit report: from 0h of the clock on `start` to 0h on the next
// period's date (TransitPeriodEnd).
struct TransitPeriod {
  double startUt = 0;
  double endUt = 0;
};
TransitPeriod TransitPeriodOf(int mode, const CalendarDate& start, double zoneHours);

// The date a period of the mode ends and the next begins: the same day a year or a
// month later, or the last day of that month when it is shorter (29 February to 28).
CalendarDate TransitPeriodEnd(int mode, const CalendarDate& start);

}  // namespace forecast
