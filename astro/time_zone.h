// The offset of a place's clock from universal time at a local date and time,
// from the machine's IANA time-zone database, with the place's own local mean
// time before standard time was introduced there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace natal {

struct ZoneOffset {
  int seconds = 0;        // local clock − universal time
  std::string abbrev;     // "MSK", "MSD", "LMT" for the place's own mean time
  bool meanTime = false;  // the place's local mean time (longitude / 15)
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
// longitude (degrees) is given instead.
ZoneLookup ZoneAtLocalTime(const std::string& zoneName, int year, int month, int day,
                           int secondsOfDay, double longitude);

// The offset at a moment of universal time (seconds since 1970-01-01 0h UT);
// nothing when the zone is unknown.
std::optional<ZoneOffset> ZoneAtUt(const std::string& zoneName, std::int64_t utSeconds,
                                   double longitude);

// The place's local mean time: longitude / 15 hours, to the second.
ZoneOffset LocalMeanTime(double longitude);

// "MSD, UTC+4", "LMT, UTC+2:23:36", "UTC+5:30" (no abbreviation for a typed zone).
std::string DescribeOffset(const ZoneOffset& offset);

}  // namespace natal
