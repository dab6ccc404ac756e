// The machine's IANA time-zone database, one zone at a time: its compiled file
// (TZif, RFC 8536) from $TZDIR, else /usr/share/zoneinfo. Reading the one zone a
// chart needs spares a program the whole database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/time_zone.h"
#include "astro/zone_rules.h"

namespace natal {

// A compiled zone file's bytes (version 2 or later, or 1); nothing when malformed.
std::optional<ZoneRules> ParseZoneFile(std::string_view bytes, const std::string& name);

// A POSIX TZ string ("EET-2EEST,M3.5.0/3,M10.5.0/4", "<+03>-3"); nothing when malformed.
std::optional<PosixRule> ParsePosixRule(std::string_view text);

// The zone of that name from the database, read once and kept until another zone
// is asked for; nothing when there is no such zone (or the name could leave the
// database's directory).
const ZoneRules* FindZone(const std::string& name);

// ZoneAtLocalTime and ZoneAtUt of astro/time_zone.h for a zone of the database by
// its name ("Europe/Moscow"); an unknown zone gives kUnknownZone or nothing.
ZoneLookup ZoneAtLocalTime(const std::string& zoneName, int year, int month, int day,
                           int secondsOfDay, double longitudeDegrees);
std::optional<ZoneOffset> ZoneAtUt(const std::string& zoneName, std::int64_t utSeconds,
                                   double longitudeDegrees);

}  // namespace natal
