// The reader of compiled zone files against the date library reading the same
// database: every interval (offset, summer flag, abbreviation, bounds) at moments
// from 1850 to 2037 in zones of every kind, and every local time's match around
// their clock changes. After 2037 the files' own transitions end and their POSIX
// TZ footers rule, which that library does not apply: there the reference is
// zdump. The footers on their own, and malformed files.
#include "formats/zone_file.h"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "astro/zone_rules.h"

namespace {

using natal::IntervalAt;
using natal::IntervalsAtLocal;
using natal::LocalMatch;
using natal::ZoneRules;

std::optional<ZoneRules> Load(const std::string& name) {
  std::ifstream in("/usr/share/zoneinfo/" + name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return natal::ParseZoneFile(bytes, name);
}

// Zones of the former USSR, those of the national mean times, both hemispheres'
// summer times, a negative summer time (Dublin), half hours, fixed offsets.
const char* const kZones[] = {
    "Europe/Moscow",     "Europe/Kyiv",
    "Europe/Minsk",      "Europe/Riga",
    "Europe/Simferopol", "Asia/Almaty",
    "Asia/Tashkent",     "Asia/Yekaterinburg",
    "Asia/Vladivostok",  "Asia/Bishkek",
    "Europe/Amsterdam",  "Europe/Dublin",
    "Europe/Paris",      "Europe/Berlin",
    "America/New_York",  "America/Sao_Paulo",
    "Australia/Sydney",  "Pacific/Auckland",
    "Asia/Kolkata",      "Australia/Lord_Howe",
    "Asia/Tehran",       "UTC",
    "Etc/GMT-5",         "Africa/Casablanca",
};

TEST(ZoneRules, IntervalsAgreeWithTheDateLibrary) {
  constexpr std::int64_t kFrom = -3786825600;  // 1850-01-01
  constexpr std::int64_t kTo = 2114380800;     // 2037-01-01
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    const auto zone = Load(name);
    ASSERT_TRUE(zone.has_value());
    const date::time_zone* reference = date::locate_zone(name);
    for (std::int64_t ut = kFrom; ut < kTo; ut += 86400 * 13 + 3607) {
      const date::sys_info expected =
          reference->get_info(date::sys_seconds{std::chrono::seconds{ut}});
      const natal::ZoneInterval got = IntervalAt(*zone, ut);
      ASSERT_EQ(got.offset, expected.offset.count()) << ut;
      ASSERT_EQ(got.summer, expected.save.count() != 0) << ut;
      ASSERT_EQ(got.abbrev, expected.abbrev) << ut;
      ASSERT_LE(got.begin, ut);
      ASSERT_GT(got.end, ut);
      // The bounds are the library's where it has real ones (it joins none).
      if (expected.begin.time_since_epoch().count() > kFrom - 86400 * 400) {
        ASSERT_EQ(got.begin, expected.begin.time_since_epoch().count()) << ut;
      }
    }
  }
}

TEST(ZoneRules, LocalTimesAroundClockChangesAgreeWithTheDateLibrary) {
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    const auto zone = Load(name);
    ASSERT_TRUE(zone.has_value());
    const date::time_zone* reference = date::locate_zone(name);
    for (int year :
         {1880, 1917, 1918, 1919, 1930, 1961, 1981, 1985, 1991, 2011, 2014, 2016, 2036}) {
      const std::int64_t start =
          std::int64_t{date::sys_days{date::year{year} / 1 / 1}.time_since_epoch().count()} * 86400;
      for (std::int64_t local = start; local < start + 366 * 86400; local += 1800) {
        const date::local_info expected =
            reference->get_info(date::local_seconds{std::chrono::seconds{local}});
        const natal::LocalIntervals got = IntervalsAtLocal(*zone, local);
        const LocalMatch match = expected.result == date::local_info::unique ? LocalMatch::kUnique
                                 : expected.result == date::local_info::ambiguous
                                     ? LocalMatch::kAmbiguous
                                     : LocalMatch::kNonexistent;
        ASSERT_EQ(got.match, match) << year << " " << local;
        ASSERT_EQ(got.first.offset, expected.first.offset.count()) << local;
        if (match != LocalMatch::kUnique) {
          ASSERT_EQ(got.second.offset, expected.second.offset.count()) << local;
        }
      }
    }
  }
}

// After the files' transitions: zdump -v -c 2100,2101 (and 2038 for Kyiv), a second
// either side of each change.
TEST(ZoneRules, FootersRuleAfterTheFilesTransitionsAsZdumpHasThem) {
  const auto at = [](int y, int m, int d, int h, int mi, int sec) {
    return std::int64_t{date::sys_days{date::year{y} / m / d}.time_since_epoch().count()} * 86400 +
           h * 3600 + mi * 60 + sec;
  };
  struct Case {
    const char* zone;
    std::int64_t ut;
    int offset;
    bool summer;
    const char* abbrev;
  };
  const Case cases[] = {
      {"Europe/Kyiv", at(2038, 4, 1, 2, 15, 4), 10800, true, "EEST"},
      {"Europe/Kyiv", at(2100, 3, 28, 0, 59, 59), 7200, false, "EET"},
      {"Europe/Kyiv", at(2100, 3, 28, 1, 0, 0), 10800, true, "EEST"},
      {"Europe/Kyiv", at(2100, 10, 31, 0, 59, 59), 10800, true, "EEST"},
      {"Europe/Kyiv", at(2100, 10, 31, 1, 0, 0), 7200, false, "EET"},
      {"Australia/Sydney", at(2100, 4, 3, 15, 59, 59), 39600, true, "AEDT"},
      {"Australia/Sydney", at(2100, 4, 3, 16, 0, 0), 36000, false, "AEST"},
      {"Australia/Sydney", at(2100, 10, 2, 16, 0, 0), 39600, true, "AEDT"},
      {"America/New_York", at(2100, 3, 14, 6, 59, 59), -18000, false, "EST"},
      {"America/New_York", at(2100, 3, 14, 7, 0, 0), -14400, true, "EDT"},
      {"America/New_York", at(2100, 11, 7, 6, 0, 0), -18000, false, "EST"},
      {"Europe/Dublin", at(2100, 3, 28, 0, 59, 59), 0, true, "GMT"},
      {"Europe/Dublin", at(2100, 3, 28, 1, 0, 0), 3600, false, "IST"},
      {"Pacific/Auckland", at(2100, 9, 25, 13, 59, 59), 43200, false, "NZST"},
      {"Pacific/Auckland", at(2100, 9, 25, 14, 0, 0), 46800, true, "NZDT"},
      {"Europe/Moscow", at(2100, 7, 1, 0, 0, 0), 10800, false, "MSK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.ut));
    const auto zone = Load(c.zone);
    ASSERT_TRUE(zone.has_value());
    const natal::ZoneInterval got = IntervalAt(*zone, c.ut);
    EXPECT_EQ(got.offset, c.offset);
    EXPECT_EQ(got.summer, c.summer);
    EXPECT_EQ(got.abbrev, c.abbrev);
  }
  // A clock change of the footer: 02:30 on 28.03.2100 in Kyiv never was, 03:30 on
  // 31.10.2100 was twice.
  const auto kyiv = Load("Europe/Kyiv");
  EXPECT_EQ(IntervalsAtLocal(*kyiv, at(2100, 3, 28, 3, 30, 0)).match, LocalMatch::kNonexistent);
  const natal::LocalIntervals twice = IntervalsAtLocal(*kyiv, at(2100, 10, 31, 3, 30, 0));
  EXPECT_EQ(twice.match, LocalMatch::kAmbiguous);
  EXPECT_EQ(twice.first.offset, 10800);
  EXPECT_EQ(twice.second.offset, 7200);
}

TEST(ZoneRules, PosixFootersAndMalformedInput) {
  struct Case {
    const char* text;
    bool valid;
    int standard, summer;  // seconds east of UT
    bool hasSummer;
  };
  const Case cases[] = {
      {"MSK-3", true, 3 * 3600, 3 * 3600, false},
      {"<+05>-5", true, 5 * 3600, 5 * 3600, false},
      {"EET-2EEST,M3.5.0/3,M10.5.0/4", true, 2 * 3600, 3 * 3600, true},
      {"EST5EDT,M3.2.0,M11.1.0", true, -5 * 3600, -4 * 3600, true},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", true, 3600, 0, true},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true, -3 * 3600, -2 * 3600, true},
      {"IST-2IDT,M3.4.4/26,M10.5.0", true, 2 * 3600, 3 * 3600, true},
      {"<+0545>-5:45", true, 5 * 3600 + 45 * 60, 5 * 3600 + 45 * 60, false},
      {"", false, 0, 0, false},
      {"AB-3", false, 0, 0, false},
      {"EET-2EEST,M13.5.0,M10.5.0", false, 0, 0, false},
      {"EET-2EEST,M3.5.0", false, 0, 0, false},
      {"<+03", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto rule = natal::ParsePosixRule(c.text);
    ASSERT_EQ(rule.has_value(), c.valid);
    if (!rule) continue;
    EXPECT_EQ(rule->standardOffset, c.standard);
    EXPECT_EQ(rule->summerOffset, c.summer);
    EXPECT_EQ(rule->hasSummer, c.hasSummer);
  }
  // A file cut short, a wrong magic or nothing: no zone.
  std::ifstream in("/usr/share/zoneinfo/Europe/Moscow", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(natal::ParseZoneFile(bytes, "Europe/Moscow").has_value());
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{44}, bytes.size() / 2}) {
    EXPECT_FALSE(natal::ParseZoneFile(bytes.substr(0, cut), "x").has_value()) << cut;
  }
  EXPECT_FALSE(natal::ParseZoneFile("TZiX" + bytes.substr(4), "x").has_value());
}

}  // namespace
