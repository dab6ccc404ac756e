// One zone of the IANA time-zone database as its compiled file gives it (read by
// formats/zone_file): the offsets and their intervals, the moments of the file's
// transitions and, after the last of them, the rule of its POSIX TZ footer; and the
// interval of a moment of universal time or of a local clock time.
#pragma once

#include <date/date.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natal {

// Days from 1970-01-01 of a Gregorian date.
constexpr std::int64_t DaysSince1970(int year, int month, int day) {
  return date::sys_days{date::year{year} / date::month{static_cast<unsigned>(month)} /
                        date::day{static_cast<unsigned>(day)}}
      .time_since_epoch()
      .count();
}

// The begin of the zone's first interval and the end of its last: no moment lies
// beyond them.
inline constexpr std::int64_t kOpenBegin = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kOpenEnd = std::numeric_limits<std::int64_t>::max();

// An interval of the zone's clock: [begin, end) in seconds of UT from 1970-01-01,
// kOpenBegin and kOpenEnd where it has no bound.
struct ZoneInterval {
  std::int64_t begin = 0, end = 0;
  int offset = 0;       // seconds east of UT
  bool summer = false;  // the file flags it as summer (daylight saving) time
  std::string abbrev;   // "MSK", "LMT", "+05"
};

// A TZ rule's day: Mm.w.d (month, week 1..5 where 5 is the last, weekday 0 Sunday),
// Jn (day 1..365, February 29 never counted) or n (day 0..365 counting it), with the
// local time of day in seconds (may be negative or beyond a day).
struct RuleDay {
  char form = 'M';  // 'M', 'J' or 'n'
  int month = 0, week = 0, weekday = 0, day = 0;
  int time = 2 * 3600;
};

// The POSIX TZ footer: standard time, and summer time between two days of the year.
struct PosixRule {
  std::string standardAbbrev, summerAbbrev;
  int standardOffset = 0, summerOffset = 0;  // seconds east of UT
  bool hasSummer = false;
  RuleDay start, end;
};

struct ZoneRules {
  std::string name;
  struct Type {
    int offset;
    bool summer;
    std::string abbrev;
  };
  std::vector<Type> types;
  std::vector<std::int64_t> transitions;  // UT seconds, ascending
  std::vector<std::uint8_t> typeAfter;    // the type from each transition on
  std::optional<PosixRule> footer;        // after the last transition
};

// The interval that holds the moment `ut` (seconds of UT from 1970-01-01).
ZoneInterval IntervalAt(const ZoneRules& zone, std::int64_t ut);

enum class LocalMatch { kUnique, kAmbiguous, kNonexistent };

// The intervals of a local clock time (seconds from 1970-01-01 on the zone's clock):
// one, or the two a clock change leaves it between (the earlier first).
struct LocalIntervals {
  LocalMatch match = LocalMatch::kUnique;
  ZoneInterval first, second;
};
LocalIntervals IntervalsAtLocal(const ZoneRules& zone, std::int64_t local);

}  // namespace natal
