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

using std::chrono::seconds;

// A mean time of the database: its own "LMT" entry, or a city's mean time,
// whose offset is not a whole number of minutes (Moscow's 2:30:17, Kyiv's 2:02:04).
bool IsMeanTime(const date::sys_info& info) {
  return info.abbrev == "LMT" || info.offset.count() % 60 != 0;
}

bool HasSaving(const date::sys_info& info) {
  return info.save != std::chrono::minutes{0};
}

// Days from 1970-01-01 of a Gregorian date.
constexpr int Day(int year, unsigned month, unsigned day) {
  return date::sys_days{date::year{year} / date::month{month} / date::day{day}}
      .time_since_epoch()
      .count();
}

// Where a national mean time was the legal time of the whole country: the
// database's offset holds for every place of it.
struct NationalMeanTime {
  const char* zone;
  int firstDay, endDay;  // days from 1970-01-01, [firstDay, endDay)
};
constexpr NationalMeanTime kNationalMeanTimes[] = {
    {"Europe/Amsterdam", Day(1909, 5, 1), Day(1937, 7, 1)},  // AMT +0:19:32, NST +1:19:32
    {"Europe/Dublin", Day(1880, 8, 2), Day(1916, 10, 1)},    // DMT -0:25:21, IST +0:34:39
    {"Europe/Paris", Day(1891, 3, 16), Day(1911, 3, 11)},    // PMT +0:09:21
};

bool InNationalMeanTime(const std::string& zone, date::sys_seconds moment) {
  const auto day = date::floor<date::days>(moment).time_since_epoch().count();
  for (const NationalMeanTime& n : kNationalMeanTimes) {
    if (zone == n.zone && day >= n.firstDay && day < n.endDay) return true;
  }
  return false;
}

// The interval without summer time nearest to an interval with it whose offset lies
// below it by whole quarters of an hour: the time the summer time was added to.
// The zone files flag summer time without its amount, and a neighbour may belong
// to another era (Moscow's summer times of 1918-1919 on its mean time lie next to
// zone time), hence the quarter-hour test. Nothing when none is near.
std::optional<date::sys_info> SavingBase(const date::time_zone& zone, const date::sys_info& info) {
  constexpr int kReach = 8;
  const auto fits = [&info](const date::sys_info& other) {
    const auto saving = (info.offset - other.offset).count();
    return !HasSaving(other) && saving > 0 && saving % 900 == 0;
  };
  std::optional<date::sys_info> before, after;
  date::sys_info back = info, ahead = info;
  for (int i = 0; i < kReach && !before; ++i) {
    if (back.begin <= date::sys_seconds::min() + seconds{1}) break;
    back = zone.get_info(back.begin - seconds{1});
    if (fits(back)) before = back;
  }
  for (int i = 0; i < kReach && !after; ++i) {
    if (ahead.end >= date::sys_seconds::max() - seconds{1}) break;
    ahead = zone.get_info(ahead.end);
    if (fits(ahead)) after = ahead;
  }
  if (!before) return after;
  if (!after) return before;
  return info.begin - before->end <= after->begin - info.end ? before : after;
}

// The offset in force at `moment` (UT), inside the database's interval `info`.
ZoneOffset FromInfoOfZone(const date::time_zone& zone, const date::sys_info& info,
                          date::sys_seconds moment, double longitude) {
  ZoneOffset database{static_cast<int>(info.offset.count()), info.abbrev, false};
  const date::sys_info* base = &info;
  std::optional<date::sys_info> saved;
  if (HasSaving(info)) {
    saved = SavingBase(zone, info);
    if (!saved) return database;
    base = &*saved;
    database.savingSeconds = static_cast<int>((info.offset - saved->offset).count());
  }
  if (!IsMeanTime(*base)) return database;
  if (InNationalMeanTime(zone.name(), moment)) {
    database.rule = OffsetRule::kNationalMeanTime;
    return database;
  }
  ZoneOffset own = LocalMeanTime(longitude);
  own.seconds += database.savingSeconds;
  own.savingSeconds = database.savingSeconds;
  if (own.savingSeconds != 0) own.abbrev = info.abbrev;
  return own;
}

ZoneOffset FromInfo(const date::time_zone& zone, const date::sys_info& info,
                    date::sys_seconds moment, double longitude) {
  ZoneOffset offset = FromInfoOfZone(zone, info, moment, longitude);
  offset.zone = zone.name();
  return offset;
}

// The universal time of a local time under the offset of `info`.
date::sys_seconds AsUt(date::local_seconds local, const date::sys_info& info) {
  return date::sys_seconds{local.time_since_epoch() - info.offset};
}

}  // namespace

ZoneOffset LocalMeanTime(double longitude) {
  return {static_cast<int>(std::lround(longitude / 15 * 3600)), "LMT", true, 0,
          OffsetRule::kOwnMeanTime};
}

std::string DescribeZoneOffset(const ZoneOffset& offset) {
  return offset.zone.empty() ? DescribeOffset(offset) : offset.zone + ", " + DescribeOffset(offset);
}

bool KnownZone(const std::string& zoneName) {
  return FindZone(zoneName) != nullptr;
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
  const auto offsetOf = [&](const date::sys_info& i) {
    return FromInfo(*zone, i, AsUt(local, i), longitude);
  };
  switch (info.result) {
    case date::local_info::unique:
      result.kind = LocalTimeKind::kUnique;
      result.options = {offsetOf(info.first)};
      break;
    case date::local_info::ambiguous:
      result.kind = LocalTimeKind::kAmbiguous;
      result.options = {offsetOf(info.first), offsetOf(info.second)};
      break;
    case date::local_info::nonexistent:
      result.kind = LocalTimeKind::kNonexistent;
      result.options = {offsetOf(info.first), offsetOf(info.second)};
      break;
  }
  // Both offsets mean time: the place's own mean time is one offset.
  if (result.options.size() == 2 && result.options[0].meanTime && result.options[1].meanTime &&
      result.options[0].seconds == result.options[1].seconds) {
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
  return FromInfo(*zone, zone->get_info(moment), moment, longitude);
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
