/*
 * Turns compiled time-zone files into ZoneRules and finds the offsets of a zone given by name. The
 * lookups by name go through FindZone, which reads the file and has ParseZoneFile take its header,
 * data block and footer in turn; the footer's rule text goes to ParsePosixRule. The helpers for
 * that text share a cursor, `at`, and move it past what they consume, so they must be called in
 * the order of the text. FindZone keeps a single zone in static storage, so what its pointer
 * refers to changes when another zone is loaded.
 */
#include "formats/zone_file.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

namespace natal {

namespace {

// A big-endian field of a zone file.
std::uint64_t Big(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  // Without the unsigned cast a byte from 0x80 up could be sign-extended and spoil the higher
  // bits. The bytes 00 00 0E 10 give 3600. The caller has to make sure that `size` bytes are
  // there.
  for (int i = 0; i < size; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

struct Counts {
  std::uint64_t isUt, isStd, leap, time, type, chars;
  std::size_t DataSize(int timeSize) const {
    // A transition takes its time plus one byte of type index, a type six bytes, a leap second its
    // time plus four. With 4-byte times, 2 transitions, 2 types, 8 name characters and nothing
    // else, that is 8 + 2 + 12 + 8 = 30 bytes.
    return time * timeSize + time + type * 6 + chars + leap * (timeSize + 4) + isStd + isUt;
  }
};

std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") return std::nullopt;
  Counts c{};
  std::uint64_t* fields[] = {&c.isUt, &c.isStd, &c.leap, &c.time, &c.type, &c.chars};
  // The order of `fields` is the order of the counts in the header. They start at byte 20 and end
  // at 44, the header's length.
  for (int i = 0; i < 6; ++i) *fields[i] = Big(bytes, at + 20 + 4 * i, 4);
  // A zone needs at least one type, or there would be no offset to give.
  if (c.type == 0) return std::nullopt;
  return c;
}

// The data block after a header: transitions, their types, the types, their names.
bool ReadData(std::string_view bytes, std::size_t at, const Counts& c, int timeSize,
              ZoneRules& zone) {
  // This one test covers the reads below, which do no length checks of their own. The counts are
  // 32-bit values summed in 64 bits, so the size cannot wrap round.
  if (bytes.size() < at + c.DataSize(timeSize)) return false;
  for (std::uint64_t i = 0; i < c.time; ++i) {
    const std::uint64_t raw = Big(bytes, at + i * timeSize, timeSize);
    // A 4-byte moment must pass through a signed 32-bit type to keep its sign: FFFFFFFF is -1, a
    // second before 1970, not 4294967295.
    zone.transitions.push_back(timeSize == 8 ? static_cast<std::int64_t>(raw)
                                             : static_cast<std::int32_t>(raw));
  }
  at += c.time * timeSize;
  for (std::uint64_t i = 0; i < c.time; ++i) {
    const auto type = static_cast<unsigned char>(bytes[at + i]);
    // Keeps each stored number a valid index into zone.types, which is filled further down.
    if (type >= c.type) return false;
    zone.typeAfter.push_back(type);
  }
  at += c.time;
  // The names stand behind the types as one run of characters, and a type points into it by
  // offset: in "LMT\0MSK\0", offset 4 gives "MSK".
  const std::string_view names = bytes.substr(at + c.type * 6, c.chars);
  for (std::uint64_t i = 0; i < c.type; ++i) {
    const std::size_t entry = at + i * 6;
    const auto name = static_cast<unsigned char>(bytes[entry + 5]);
    if (name >= names.size()) return false;
    const std::string_view rest = names.substr(name);
    zone.types.push_back({static_cast<std::int32_t>(Big(bytes, entry, 4)), bytes[entry + 4] != 0,
                          std::string(rest.substr(0, rest.find('\0')))});
  }
  // Moments out of order make the file malformed; equal neighbours pass.
  return std::is_sorted(zone.transitions.begin(), zone.transitions.end());
}

// The number of the one to three digits at `at`; nothing when no digit stands there.
std::optional<int> ReadSmallNumber(std::string_view t, std::size_t& at) {
  int value = 0, digits = 0;
  // Stopping at three digits keeps the value far from overflow; a fourth digit stays at the cursor
  // for the caller to deal with.
  while (at < t.size() && t[at] >= '0' && t[at] <= '9' && digits < 3) {
    value = value * 10 + (t[at++] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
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
    const std::optional<int> value = ReadSmallNumber(t, at);
    if (!value) return std::nullopt;
    total += *value * (part == 0 ? 3600 : part == 1 ? 60 : 1);
  }
  // The sign covers the whole sum, not the hours alone: "-5:30" is -(18000 + 1800) = -19800.
  return sign * total;
}

// A zone abbreviation, either bare letters, at least three, or any text in angle brackets, which
// are dropped: "<+03>" gives "+03" and leaves the cursor behind the '>'.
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

// The day a change falls on, in one of three forms: M with month, week and weekday, J with a day
// number, or a bare day number, marked 'n'. "M3.5.0/3" gives month 3, week 5, weekday 0 and a time
// of 10800 seconds. Without a '/' the time stays as RuleDay sets it.
std::optional<RuleDay> ReadRuleDay(std::string_view t, std::size_t& at) {
  RuleDay d;
  std::vector<int> numbers;
  if (at < t.size() && (t[at] == 'M' || t[at] == 'J'))
    d.form = t[at++];
  else
    d.form = 'n';
  for (;;) {
    const std::optional<int> value = ReadSmallNumber(t, at);
    if (!value) return std::nullopt;
    numbers.push_back(*value);
    if (d.form != 'M' || at >= t.size() || t[at] != '.') break;
    ++at;
  }
  if (d.form == 'M') {
    // The count is tested first because the text may hold fewer numbers than are indexed here:
    // "M3" yields just one.
    if (numbers.size() != 3 || numbers[0] < 1 || numbers[0] > 12 || numbers[1] < 1 ||
        numbers[1] > 5 || numbers[2] > 6) {
      return std::nullopt;
    }
    d.month = numbers[0];
    d.week = numbers[1];
    d.weekday = numbers[2];
  } else {
    d.day = numbers[0];
    // J days run from 1 to 365, bare ones from 0 to 365. No test for a negative day is needed, as
    // ReadSmallNumber accepts no sign.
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

// A zone name as the database spells them: letters, digits, - + _ and / between
// parts, never a part that climbs out of the database's directory.
bool ZoneNameAllowed(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && c != '/' && c != '_' && c != '-' && c != '+') return false;
  }
  return true;
}

}  // namespace

std::optional<PosixRule> ParsePosixRule(std::string_view t) {
  PosixRule r;
  std::size_t at = 0;
  const auto standard = ReadName(t, at);
  // A missing name leaves the offset empty too, so the next test catches both failures.
  const auto offset = standard ? ReadClock(t, at) : std::nullopt;
  if (!offset) return std::nullopt;
  r.standardAbbrev = *standard;
  // "EET-2" therefore gives +7200, two hours east.
  r.standardOffset = -*offset;  // POSIX counts hours west of UT
  r.summerOffset = r.standardOffset;
  if (at == t.size()) return r;
  const auto summer = ReadName(t, at);
  if (!summer) return std::nullopt;
  r.hasSummer = true;
  r.summerAbbrev = *summer;
  // Summer time is one hour ahead unless the text gives its own offset: "EET-2EEST" makes it 7200
  // + 3600 = 10800.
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
  // Text left over after the second day makes the whole rule malformed.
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
  // From version 2 on, the 32-bit block is only stepped over by its size; a second header and the
  // same data with 64-bit moments follow it. If the first block is cut short, the second
  // ReadHeader fails.
  const std::size_t second = 44 + first->DataSize(4);
  const auto counts = ReadHeader(bytes, second);
  if (!counts || !ReadData(bytes, second + 44, *counts, 8, zone)) return std::nullopt;
  const std::size_t footer = second + 44 + counts->DataSize(8);
  // The footer is a rule between two line feeds. A file without one, or with nothing between them,
  // is accepted and leaves zone.footer unset; an unclosed or unreadable footer rejects the file.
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

const ZoneRules* FindZone(const std::string& name) {
  static std::optional<ZoneRules> last;
  if (last && last->name == name) return &*last;
  if (!ZoneNameAllowed(name)) return nullptr;
  const char* dir = std::getenv("TZDIR");
  // TZDIR counts only as an absolute path; a relative or empty one falls back to the standard
  // directory.
  const std::string path =
      std::string(dir != nullptr && dir[0] == '/' ? dir : "/usr/share/zoneinfo") + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<ZoneRules> zone = ParseZoneFile(bytes, name);
  if (!zone) return nullptr;
  // Set only after a successful parse, so a failed lookup leaves the zone kept before in place.
  last = std::move(zone);
  return &*last;
}

ZoneLookup ZoneAtLocalTime(const std::string& zoneName, int year, int month, int day,
                           int secondsOfDay, double longitudeDegrees) {
  const ZoneRules* zone = FindZone(zoneName);
  if (zone == nullptr) {
    ZoneLookup result;
    result.error = "unknown time zone " + zoneName;
    return result;
  }
  return ZoneAtLocalTime(*zone, year, month, day, secondsOfDay, longitudeDegrees);
}

std::optional<ZoneOffset> ZoneAtUt(const std::string& zoneName, std::int64_t utSeconds,
                                   double longitudeDegrees) {
  const ZoneRules* zone = FindZone(zoneName);
  if (zone == nullptr) return std::nullopt;
  return ZoneAtUt(*zone, utSeconds, longitudeDegrees);
}

}  // namespace natal
