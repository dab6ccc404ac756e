/*
 * Finds which clock offset holds at a moment. IntervalAt looks up a UT moment among the
 * transitions and hands moments from the last one on to the footer's rule, if there is one.
 * IntervalsAtLocal goes the other way: it walks IntervalAt over the days around a local time and
 * keeps the intervals whose offset maps that time back inside them.
 */
#include "astro/zone_rules.h"

#include <date/date.h>

#include <algorithm>

namespace natal {

namespace {

constexpr std::int64_t kDay = 86400;

// The local seconds (from 1970-01-01) at which a rule's day and time fall in `year`.
std::int64_t LocalMoment(const RuleDay& d, int year) {
  std::int64_t days = 0;
  if (d.form == 'M') {
    const std::int64_t first = DaysSince1970(year, d.month, 1);
    const int weekday =
        static_cast<int>(date::weekday{date::sys_days{date::days{first}}}.c_encoding());
    // Week 5 can overshoot the month: with the 1st a Wednesday, the fifth Sunday comes to 1 + 4 +
    // 28 = 33, and the loop below brings it back to the 26th in a month of 31 days.
    int dayOfMonth = 1 + (d.weekday - weekday + 7) % 7 + 7 * (d.week - 1);
    const int length = static_cast<int>(static_cast<unsigned>(date::year_month_day_last{
        date::year{year} / date::month{static_cast<unsigned>(d.month)} / date::last}
                                                                  .day()));
    while (dayOfMonth > length) dayOfMonth -= 7;
    days = first + dayOfMonth - 1;
  } else {
    const bool leap = date::year{year}.is_leap();
    // Form J skips February 29, so day 60 is March 1 in every year: index 59 in a common year, 60
    // in a leap year.
    const int index = d.form == 'J' ? d.day - 1 + (leap && d.day >= 60 ? 1 : 0) : d.day;
    days = DaysSince1970(year, 1, 1) + index;
  }
  return days * kDay + d.time;
}

// The interval of a footer's rule that holds `ut`, begun no earlier than `floor`.
ZoneInterval FooterInterval(const PosixRule& r, std::int64_t ut, std::int64_t floor) {
  const ZoneInterval standard{floor, kOpenEnd, r.standardOffset, false, r.standardAbbrev};
  if (!r.hasSummer) return standard;
  const int year = static_cast<int>(date::year_month_day{
      date::floor<date::days>(date::sys_seconds{std::chrono::seconds{
          ut + r.standardOffset}})}.year());
  struct Change {
    std::int64_t at;
    bool summer;
  };
  std::vector<Change> changes;
  // The neighbouring years supply the change before and the one after `ut` when it lies near New
  // Year, or when summer time runs across it.
  for (int y = year - 1; y <= year + 1; ++y) {
    // Each rule time is read on the clock in force before the change, so the start takes off the
    // standard offset and the end the summer one.
    changes.push_back({LocalMoment(r.start, y) - r.standardOffset, true});
    changes.push_back({LocalMoment(r.end, y) - r.summerOffset, false});
  }
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.at < b.at; });
  ZoneInterval i = standard;
  i.begin = floor;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (changes[k].at > ut) {
      i.end = changes[k].at;
      break;
    }
    // The last change not after `ut` wins. The floor keeps the interval from reaching back over
    // the file's own transitions.
    i.begin = std::max(changes[k].at, floor);
    i.summer = changes[k].summer;
  }
  if (i.summer) {
    i.offset = r.summerOffset;
    i.abbrev = r.summerAbbrev;
  }
  return i;
}

ZoneInterval OfType(const ZoneRules& zone, std::size_t type, std::int64_t begin, std::int64_t end) {
  const ZoneRules::Type& t = zone.types[type];
  return {begin, end, t.offset, t.summer, t.abbrev};
}

}  // namespace

ZoneInterval IntervalAt(const ZoneRules& zone, std::int64_t ut) {
  const auto& t = zone.transitions;
  if (t.empty()) {
    return zone.footer ? FooterInterval(*zone.footer, ut, kOpenBegin)
                       : OfType(zone, 0, kOpenBegin, kOpenEnd);
  }
  if (ut < t.front()) return OfType(zone, 0, kOpenBegin, t.front());
  // The last transition at or before `ut`; a moment equal to a transition already has the new
  // type. The test above keeps the index from going below 0.
  const std::size_t k =
      static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), ut) - t.begin()) - 1;
  if (k + 1 < t.size()) return OfType(zone, zone.typeAfter[k], t[k], t[k + 1]);
  if (zone.footer) return FooterInterval(*zone.footer, ut, t.back());
  return OfType(zone, zone.typeAfter.back(), t.back(), kOpenEnd);
}

LocalIntervals IntervalsAtLocal(const ZoneRules& zone, std::int64_t local) {
  // Every interval that a local time within a day of this one can fall in.
  std::vector<ZoneInterval> near{IntervalAt(zone, local - 2 * kDay)};
  while (near.size() < 16 && near.back().end != kOpenEnd && near.back().end <= local + 2 * kDay) {
    near.push_back(IntervalAt(zone, near.back().end));
  }
  LocalIntervals out;
  int found = 0;
  for (const ZoneInterval& i : near) {
    // Clock set back from +2h to +1h at 01:00 UT: local 02:30 is 00:30 UT by the first offset and
    // 01:30 UT by the second, and both fit.
    const std::int64_t ut = local - i.offset;
    if (ut < i.begin || ut >= i.end) continue;
    (found == 0 ? out.first : out.second) = i;
    if (++found == 2) break;
  }
  if (found == 2) out.match = LocalMatch::kAmbiguous;
  if (found > 0) return out;
  out.match = LocalMatch::kNonexistent;
  for (std::size_t k = 0; k + 1 < near.size(); ++k) {
    // Clock set forward from +1h to +2h at 01:00 UT: local 02:30 gives 01:30 UT, past the first
    // interval, and 00:30 UT, before the second, so it lies in the gap.
    if (local - near[k].offset >= near[k].end && local - near[k + 1].offset < near[k + 1].begin) {
      out.first = near[k];
      out.second = near[k + 1];
      return out;
    }
  }
  out.match = LocalMatch::kUnique;  // not reached for a well-formed zone
  out.first = IntervalAt(zone, local);
  return out;
}

}  // namespace natal
