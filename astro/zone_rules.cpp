#include "astro/zone_rules.h"

#include <date/date.h>

#include <algorithm>
#include <limits>

namespace natal {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kAlways = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kDay = 86400;

// A big-endian field of a zone file.
std::uint64_t Big(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

struct Counts {
  std::uint64_t isUt, isStd, leap, time, type, chars;
  std::size_t DataSize(int timeSize) const {
    return time * timeSize + time + type * 6 + chars + leap * (timeSize + 4) + isStd + isUt;
  }
};

std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") return std::nullopt;
  Counts c{};
  std::uint64_t* fields[] = {&c.isUt, &c.isStd, &c.leap, &c.time, &c.type, &c.chars};
  for (int i = 0; i < 6; ++i) *fields[i] = Big(bytes, at + 20 + 4 * i, 4);
  if (c.type == 0) return std::nullopt;
  return c;
}

// The data block after a header: transitions, their types, the types, their names.
bool ReadData(std::string_view bytes, std::size_t at, const Counts& c, int timeSize,
              ZoneRules& zone) {
  if (bytes.size() < at + c.DataSize(timeSize)) return false;
  for (std::uint64_t i = 0; i < c.time; ++i) {
    const std::uint64_t raw = Big(bytes, at + i * timeSize, timeSize);
    zone.transitions.push_back(timeSize == 8 ? static_cast<std::int64_t>(raw)
                                             : static_cast<std::int32_t>(raw));
  }
  at += c.time * timeSize;
  for (std::uint64_t i = 0; i < c.time; ++i) {
    const auto type = static_cast<unsigned char>(bytes[at + i]);
    if (type >= c.type) return false;
    zone.typeAfter.push_back(type);
  }
  at += c.time;
  const std::string_view names = bytes.substr(at + c.type * 6, c.chars);
  for (std::uint64_t i = 0; i < c.type; ++i) {
    const std::size_t entry = at + i * 6;
    const auto name = static_cast<unsigned char>(bytes[entry + 5]);
    if (name >= names.size()) return false;
    const std::string_view rest = names.substr(name);
    zone.types.push_back({static_cast<std::int32_t>(Big(bytes, entry, 4)), bytes[entry + 4] != 0,
                          std::string(rest.substr(0, rest.find('\0')))});
  }
  return std::is_sorted(zone.transitions.begin(), zone.transitions.end());
}

// "[+-]hh[:mm[:ss]]" at `at`, in seconds; the sign is the text's own.
std::optional<int> ReadClock(std::string_view t, std::size_t& at) {
  int sign = 1;
  if (at < t.size() && (t[at] == '+' || t[at] == '-')) sign = t[at++] == '-' ? -1 : 1;
  int total = 0;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (at >= t.size() || t[at] != ':') break;
      ++at;
    }
    int value = 0, digits = 0;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9' && digits < 3) {
      value = value * 10 + (t[at++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    total += value * (part == 0 ? 3600 : part == 1 ? 60 : 1);
  }
  return sign * total;
}

std::optional<std::string> ReadName(std::string_view t, std::size_t& at) {
  std::size_t from = at;
  if (at < t.size() && t[at] == '<') {
    const std::size_t close = t.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    at = close + 1;
    return std::string(t.substr(from + 1, close - from - 1));
  }
  while (at < t.size() && ((t[at] >= 'A' && t[at] <= 'Z') || (t[at] >= 'a' && t[at] <= 'z'))) ++at;
  if (at - from < 3) return std::nullopt;
  return std::string(t.substr(from, at - from));
}

std::optional<RuleDay> ReadRuleDay(std::string_view t, std::size_t& at) {
  RuleDay d;
  std::vector<int> numbers;
  if (at < t.size() && (t[at] == 'M' || t[at] == 'J'))
    d.form = t[at++];
  else
    d.form = 'n';
  for (;;) {
    int value = 0, digits = 0;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9' && digits < 3) {
      value = value * 10 + (t[at++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    numbers.push_back(value);
    if (d.form != 'M' || at >= t.size() || t[at] != '.') break;
    ++at;
  }
  if (d.form == 'M') {
    if (numbers.size() != 3 || numbers[0] < 1 || numbers[0] > 12 || numbers[1] < 1 ||
        numbers[1] > 5 || numbers[2] > 6) {
      return std::nullopt;
    }
    d.month = numbers[0];
    d.week = numbers[1];
    d.weekday = numbers[2];
  } else {
    d.day = numbers[0];
    if (d.form == 'J' ? d.day < 1 || d.day > 365 : d.day > 365) return std::nullopt;
  }
  if (at < t.size() && t[at] == '/') {
    ++at;
    const auto time = ReadClock(t, at);
    if (!time) return std::nullopt;
    d.time = *time;
  }
  return d;
}

std::int64_t DaysOf(int year, int month, int day) {
  return date::sys_days{date::year{year} / month / day}.time_since_epoch().count();
}

// The local seconds (from 1970-01-01) at which a rule's day and time fall in `year`.
std::int64_t LocalMoment(const RuleDay& d, int year) {
  std::int64_t days = 0;
  if (d.form == 'M') {
    const std::int64_t first = DaysOf(year, d.month, 1);
    const int weekday =
        static_cast<int>(date::weekday{date::sys_days{date::days{first}}}.c_encoding());
    int dayOfMonth = 1 + (d.weekday - weekday + 7) % 7 + 7 * (d.week - 1);
    const int length = static_cast<int>(static_cast<unsigned>(date::year_month_day_last{
        date::year{year} / date::month{static_cast<unsigned>(d.month)} / date::last}
                                                                  .day()));
    while (dayOfMonth > length) dayOfMonth -= 7;
    days = first + dayOfMonth - 1;
  } else {
    const bool leap = date::year{year}.is_leap();
    const int index = d.form == 'J' ? d.day - 1 + (leap && d.day >= 60 ? 1 : 0) : d.day;
    days = DaysOf(year, 1, 1) + index;
  }
  return days * kDay + d.time;
}

// The interval of a footer's rule that holds `ut`, begun no earlier than `floor`.
ZoneInterval FooterInterval(const PosixRule& r, std::int64_t ut, std::int64_t floor) {
  const ZoneInterval standard{floor, kNever, r.standardOffset, false, r.standardAbbrev};
  if (!r.hasSummer) return standard;
  const int year = static_cast<int>(date::year_month_day{
      date::floor<date::days>(date::sys_seconds{std::chrono::seconds{
          ut + r.standardOffset}})}.year());
  struct Change {
    std::int64_t at;
    bool summer;
  };
  std::vector<Change> changes;
  for (int y = year - 1; y <= year + 1; ++y) {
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

std::optional<PosixRule> ParsePosixRule(std::string_view t) {
  PosixRule r;
  std::size_t at = 0;
  const auto standard = ReadName(t, at);
  const auto offset = standard ? ReadClock(t, at) : std::nullopt;
  if (!offset) return std::nullopt;
  r.standardAbbrev = *standard;
  r.standardOffset = -*offset;  // POSIX counts hours west of UT
  r.summerOffset = r.standardOffset;
  if (at == t.size()) return r;
  const auto summer = ReadName(t, at);
  if (!summer) return std::nullopt;
  r.hasSummer = true;
  r.summerAbbrev = *summer;
  r.summerOffset = r.standardOffset + 3600;
  if (at < t.size() && t[at] != ',') {
    const auto summerOffset = ReadClock(t, at);
    if (!summerOffset) return std::nullopt;
    r.summerOffset = -*summerOffset;
  }
  if (at == t.size()) {  // POSIX's default: the United States' rule
    r.start = {'M', 3, 2, 0, 0, 2 * 3600};
    r.end = {'M', 11, 1, 0, 0, 2 * 3600};
    return r;
  }
  if (t[at++] != ',') return std::nullopt;
  const auto start = ReadRuleDay(t, at);
  if (!start || at >= t.size() || t[at++] != ',') return std::nullopt;
  const auto end = ReadRuleDay(t, at);
  if (!end || at != t.size()) return std::nullopt;
  r.start = *start;
  r.end = *end;
  return r;
}

std::optional<ZoneRules> ParseZoneFile(std::string_view bytes, const std::string& name) {
  const auto first = ReadHeader(bytes, 0);
  if (!first) return std::nullopt;
  ZoneRules zone;
  zone.name = name;
  if (bytes[4] == '\0') {  // version 1: 32-bit moments, no footer
    if (!ReadData(bytes, 44, *first, 4, zone)) return std::nullopt;
    return zone;
  }
  const std::size_t second = 44 + first->DataSize(4);
  const auto counts = ReadHeader(bytes, second);
  if (!counts || !ReadData(bytes, second + 44, *counts, 8, zone)) return std::nullopt;
  const std::size_t footer = second + 44 + counts->DataSize(8);
  if (footer < bytes.size() && bytes[footer] == '\n') {
    const std::size_t close = bytes.find('\n', footer + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view text = bytes.substr(footer + 1, close - footer - 1);
    if (!text.empty()) {
      zone.footer = ParsePosixRule(text);
      if (!zone.footer) return std::nullopt;
    }
  }
  return zone;
}

ZoneInterval IntervalAt(const ZoneRules& zone, std::int64_t ut) {
  const auto& t = zone.transitions;
  if (t.empty()) {
    return zone.footer ? FooterInterval(*zone.footer, ut, kAlways)
                       : OfType(zone, 0, kAlways, kNever);
  }
  if (ut < t.front()) return OfType(zone, 0, kAlways, t.front());
  const std::size_t k =
      static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), ut) - t.begin()) - 1;
  if (k + 1 < t.size()) return OfType(zone, zone.typeAfter[k], t[k], t[k + 1]);
  if (zone.footer) return FooterInterval(*zone.footer, ut, t.back());
  return OfType(zone, zone.typeAfter.back(), t.back(), kNever);
}

LocalIntervals IntervalsAtLocal(const ZoneRules& zone, std::int64_t local) {
  // Every interval that a local time within a day of this one can fall in.
  std::vector<ZoneInterval> near{IntervalAt(zone, local - 2 * kDay)};
  while (near.size() < 16 && near.back().end != kNever && near.back().end <= local + 2 * kDay) {
    near.push_back(IntervalAt(zone, near.back().end));
  }
  LocalIntervals out;
  int found = 0;
  for (const ZoneInterval& i : near) {
    const std::int64_t ut = local - i.offset;
    if (ut < i.begin || ut >= i.end) continue;
    (found == 0 ? out.first : out.second) = i;
    if (++found == 2) break;
  }
  if (found == 2) out.match = LocalMatch::kAmbiguous;
  if (found > 0) return out;
  out.match = LocalMatch::kNonexistent;
  for (std::size_t k = 0; k + 1 < near.size(); ++k) {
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
