#include "astro/time_zone.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace natal {

namespace {

const date::time_zone* FindZone(const std::string& name) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A mean time of the database: its own "LMT" entry, or a city's mean time,
// whose offset is not a whole number of minutes (Moscow's 2:30:17, Kyiv's 2:02:04).
bool IsMeanTime(const date::sys_info& info) {
  return info.abbrev == "LMT" || info.offset.count() % 60 != 0;
}

ZoneOffset FromInfo(const date::sys_info& info, double longitude) {
  if (IsMeanTime(info)) return LocalMeanTime(longitude);
  return {static_cast<int>(info.offset.count()), info.abbrev, false};
}

}  // namespace

ZoneOffset LocalMeanTime(double longitude) {
  return {static_cast<int>(std::lround(longitude / 15 * 3600)), "LMT", true};
}

ZoneLookup ZoneAtLocalTime(const std::string& zoneName, int year, int month, int day,
                           int secondsOfDay, double longitude) {
  ZoneLookup result;
  const date::time_zone* zone = FindZone(zoneName);
  if (zone == nullptr) {
    result.error = "unknown time zone " + zoneName;
    return result;
  }
  const auto localDay = date::local_days{date::year{year} / month / day};
  const auto local = localDay + std::chrono::seconds{secondsOfDay};
  const date::local_info info = zone->get_info(local);
  switch (info.result) {
    case date::local_info::unique:
      result.kind = LocalTimeKind::kUnique;
      result.options = {FromInfo(info.first, longitude)};
      break;
    case date::local_info::ambiguous:
      result.kind = LocalTimeKind::kAmbiguous;
      result.options = {FromInfo(info.first, longitude), FromInfo(info.second, longitude)};
      break;
    case date::local_info::nonexistent:
      result.kind = LocalTimeKind::kNonexistent;
      result.options = {FromInfo(info.first, longitude), FromInfo(info.second, longitude)};
      break;
  }
  // Both offsets mean time: the place's own mean time is one offset.
  if (result.options.size() == 2 && result.options[0].meanTime && result.options[1].meanTime) {
    result.kind = LocalTimeKind::kUnique;
    result.options.resize(1);
  }
  return result;
}

std::optional<ZoneOffset> ZoneAtUt(const std::string& zoneName, std::int64_t utSeconds,
                                   double longitude) {
  const date::time_zone* zone = FindZone(zoneName);
  if (zone == nullptr) return std::nullopt;
  const date::sys_seconds moment{std::chrono::seconds{utSeconds}};
  return FromInfo(zone->get_info(moment), longitude);
}

std::string DescribeOffset(const ZoneOffset& offset) {
  const int total = std::abs(offset.seconds);
  const int h = total / 3600, m = total / 60 % 60, s = total % 60;
  char text[64];
  const char sign = offset.seconds < 0 ? '-' : '+';
  if (s != 0) {
    std::snprintf(text, sizeof text, "UTC%c%d:%02d:%02d", sign, h, m, s);
  } else if (m != 0) {
    std::snprintf(text, sizeof text, "UTC%c%d:%02d", sign, h, m);
  } else {
    std::snprintf(text, sizeof text, "UTC%c%d", sign, h);
  }
  // The database writes zones without a name of their own as "+04" or "-0330".
  const bool named = !offset.abbrev.empty() && offset.abbrev[0] != '+' && offset.abbrev[0] != '-';
  return named ? offset.abbrev + ", " + text : text;
}

}  // namespace natal
