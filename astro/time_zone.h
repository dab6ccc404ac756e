// The offset of a place's clock from universal time at a local date and time,
// from the machine's IANA time-zone database. Before standard time the clock of a
// place kept its own mean time (longitude / 15) with the summer time the database
// counts on top of the mean time of its zone; only where a national mean time was
// the legal time of the whole country does the database's own offset stand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/zone_rules.h"

namespace natal {

// Which rule gave an offset.
enum class OffsetRule {
  kZoneTime,          // the database's standard or summer time
  kOwnMeanTime,       // the place's own mean time (plus savingSeconds of summer time)
  kNationalMeanTime,  // a national mean time, legal in the whole country: the database's
};

struct ZoneOffset {
  int seconds = 0;        // local clock − universal time
  std::string abbrev;     // "MSK", "MSD", "LMT" for the place's own mean time
  bool meanTime = false;  // the place's local mean time (longitude / 15), saving included
  int savingSeconds = 0;  // the summer time in `seconds`, where the database counts one
  OffsetRule rule = OffsetRule::kZoneTime;
  std::string zone;  // the database's zone it came from ("Europe/Moscow"), when one
};

enum class LocalTimeKind {
  kUnique,       // one offset
  kAmbiguous,    // the clock showed this time twice: options[0] the earlier moment
  kNonexistent,  // the clock jumped over this time: options[0] before, [1] after the jump
  kUnknownZone,  // no such zone in the database
};

struct ZoneLookup {
  LocalTimeKind kind = LocalTimeKind::kUnknownZone;
  std::vector<ZoneOffset> options;  // one for kUnique, two for ambiguous/nonexistent
  std::string error;
};

// The offset of the clock in zone `zoneName` (e.g. "Europe/Moscow") at a local
// date and time (Gregorian calendar). Where the database holds a mean time for
// that moment (the zone's "LMT", or a city mean time such as Moscow's "MMT" with
// an offset not in whole minutes), the place's own mean time from its east
// longitude (degrees) plus the database's summer time is given instead, except
// in the national mean times of kNationalMeanTimes.
ZoneLookup ZoneAtLocalTime(const ZoneRules& zone, int year, int month, int day, int secondsOfDay,
                           double longitude);

// The offset at a moment of universal time (seconds since 1970-01-01 0h UT).
ZoneOffset ZoneAtUt(const ZoneRules& zone, std::int64_t utSeconds, double longitude);

// An offset given in seconds (a typed zone, the chart's whole hours): no name.
ZoneOffset TypedOffset(int seconds);

// The place's local mean time: longitude / 15 hours, to the second.
ZoneOffset LocalMeanTime(double longitude);

// "MSD, UTC+4", "LMT, UTC+2:23:36", "UTC+5:30" (no abbreviation for a typed zone).
std::string DescribeOffset(const ZoneOffset& offset);

// "Europe/Moscow, MSD, UTC+4": DescribeOffset after the zone's name, when it has one.
std::string DescribeZoneOffset(const ZoneOffset& offset);

}  // namespace natal
