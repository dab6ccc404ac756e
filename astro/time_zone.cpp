#include "astro/time_zone.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/zone_rules.h"

namespace natal {

namespace {

// A mean time of the database: its own "LMT" entry, or a city's mean time,
// whose offset is not a whole number of minutes (Moscow's 2:30:17, Kyiv's 2:02:04).
bool IsMeanTime(const ZoneInterval& info) {
  return info.abbrev == "LMT" || info.offset % 60 != 0;
}

// Where a national mean time was the legal time of the whole country: the
// database's offset holds for every place of it.
struct NationalMeanTime {
  const char* zone;
  int firstDay, endDay;  // days from 1970-01-01, [firstDay, endDay)
};
constexpr NationalMeanTime kNationalMeanTimes[] = {
    // AMT +0:19:32, NST +1:19:32
    {"Europe/Amsterdam", DaysSince1970(1909, 5, 1), DaysSince1970(1937, 7, 1)},
    // DMT -0:25:21, IST +0:34:39
    {"Europe/Dublin", DaysSince1970(1880, 8, 2), DaysSince1970(1916, 10, 1)},
    // PMT +0:09:21
    {"Europe/Paris", DaysSince1970(1891, 3, 16), DaysSince1970(1911, 3, 11)},
};

bool InNationalMeanTime(const std::string& zone, std::int64_t moment) {
  const std::int64_t day = moment >= 0 ? moment / 86400 : (moment - 86399) / 86400;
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
std::optional<ZoneInterval> SavingBase(const ZoneRules& zone, const ZoneInterval& info) {
  constexpr int kReach = 8;
  const auto fits = [&info](const ZoneInterval& other) {
    const int saving = info.offset - other.offset;
    return !other.summer && saving > 0 && saving % 900 == 0;
  };
  std::optional<ZoneInterval> before, after;
  ZoneInterval back = info, ahead = info;
  for (int i = 0; i < kReach && !before && back.begin != kOpenBegin; ++i) {
    back = IntervalAt(zone, back.begin - 1);
    if (fits(back)) before = back;
  }
  for (int i = 0; i < kReach && !after && ahead.end != kOpenEnd; ++i) {
    ahead = IntervalAt(zone, ahead.end);
    if (fits(ahead)) after = ahead;
  }
  if (!before) return after;
  if (!after) return before;
  return info.begin - before->end <= after->begin - info.end ? before : after;
}

// The offset in force at `moment` (UT), inside the database's interval `info`.
ZoneOffset FromInfoOfZone(const ZoneRules& zone, const ZoneInterval& info, std::int64_t moment,
                          double longitude) {
  ZoneOffset database;
  database.seconds = info.offset;
  database.abbrev = info.abbrev;
  const ZoneInterval* base = &info;
  std::optional<ZoneInterval> saved;
  if (info.summer) {
    saved = SavingBase(zone, info);
    if (!saved) return database;
    base = &*saved;
    database.savingSeconds = info.offset - saved->offset;
  }
  if (!IsMeanTime(*base)) return database;
  if (InNationalMeanTime(zone.name, moment)) {
    database.rule = OffsetRule::kNationalMeanTime;
    return database;
  }
  ZoneOffset own = LocalMeanTime(longitude);
  own.seconds += database.savingSeconds;
  own.savingSeconds = database.savingSeconds;
  if (own.savingSeconds != 0) own.abbrev = info.abbrev;
  return own;
}

ZoneOffset FromInfo(const ZoneRules& zone, const ZoneInterval& info, std::int64_t moment,
                    double longitude) {
  ZoneOffset offset = FromInfoOfZone(zone, info, moment, longitude);
  offset.zone = zone.name;
  return offset;
}

}  // namespace

ZoneOffset TypedOffset(int seconds) {
  ZoneOffset typed;
  typed.seconds = seconds;
  return typed;
}

ZoneOffset LocalMeanTime(double longitude) {
  ZoneOffset own;
  own.seconds = static_cast<int>(std::lround(longitude / 15 * 3600));
  own.abbrev = "LMT";
  own.meanTime = true;
  own.rule = OffsetRule::kOwnMeanTime;
  return own;
}

std::string DescribeZoneOffset(const ZoneOffset& offset) {
  return offset.zone.empty() ? DescribeOffset(offset) : offset.zone + ", " + DescribeOffset(offset);
}

ZoneLookup ZoneAtLocalTime(const ZoneRules& zone, int year, int month, int day, int secondsOfDay,
                           double longitude) {
  ZoneLookup result;
  const std::int64_t local = DaysSince1970(year, month, day) * 86400 + secondsOfDay;
  const LocalIntervals info = IntervalsAtLocal(zone, local);
  const auto offsetOf = [&](const ZoneInterval& i) {
    return FromInfo(zone, i, local - i.offset, longitude);
  };
  switch (info.match) {
    case LocalMatch::kUnique:
      result.kind = LocalTimeKind::kUnique;
      result.options = {offsetOf(info.first)};
      break;
    case LocalMatch::kAmbiguous:
      result.kind = LocalTimeKind::kAmbiguous;
      result.options = {offsetOf(info.first), offsetOf(info.second)};
      break;
    case LocalMatch::kNonexistent:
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

ZoneOffset ZoneAtUt(const ZoneRules& zone, std::int64_t utSeconds, double longitude) {
  return FromInfo(zone, IntervalAt(zone, utSeconds), utSeconds, longitude);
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
