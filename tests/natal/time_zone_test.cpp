// Offsets of the clock from the machine's time-zone database, with the place's own
// mean time before standard time.
#include "astro/time_zone.h"

#include <gtest/gtest.h>

#include "formats/zone_file.h"

namespace {

using natal::LocalTimeKind;

TEST(TimeZone, OffsetsOfTheDatabaseAndLocalMeanTime) {
  struct Case {
    const char* zone;
    int year, month, day, seconds;
    double longitude;  // degrees east
    LocalTimeKind kind;
    const char* shown;  // the first offset as the program shows it
  };
  const Case cases[] = {
      {"Europe/Moscow", 1985, 7, 1, 12 * 3600, 37.62, LocalTimeKind::kUnique, "MSD, UTC+4"},
      {"Europe/Moscow", 1985, 1, 1, 12 * 3600, 37.62, LocalTimeKind::kUnique, "MSK, UTC+3"},
      {"Europe/Kyiv", 1972, 5, 17, 7 * 3600 + 45 * 60, 30.52, LocalTimeKind::kUnique, "MSK, UTC+3"},
      // Tver keeps its own mean time (35°54′ east), not Moscow's 2:30:17.
      {"Europe/Moscow", 1900, 1, 1, 12 * 3600, 35.9, LocalTimeKind::kUnique, "LMT, UTC+2:23:36"},
      {"Europe/Moscow", 1985, 9, 29, 2 * 3600 + 30 * 60, 37.62, LocalTimeKind::kAmbiguous,
       "MSD, UTC+4"},
      {"Europe/Moscow", 1985, 3, 31, 2 * 3600 + 30 * 60, 37.62, LocalTimeKind::kNonexistent,
       "MSK, UTC+3"},
      {"America/New_York", 1990, 1, 15, 8 * 3600, -74.0, LocalTimeKind::kUnique, "EST, UTC-5"},
      {"Asia/Kolkata", 1990, 1, 15, 8 * 3600, 88.36, LocalTimeKind::kUnique, "IST, UTC+5:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
    const natal::ZoneLookup z =
        natal::ZoneAtLocalTime(c.zone, c.year, c.month, c.day, c.seconds, c.longitude);
    EXPECT_EQ(z.kind, c.kind);
    ASSERT_FALSE(z.options.empty());
    EXPECT_EQ(natal::DescribeOffset(z.options[0]), c.shown);
    if (c.kind == LocalTimeKind::kAmbiguous) {
      EXPECT_EQ(z.options[1].seconds, 3 * 3600);
    }
  }
  EXPECT_EQ(natal::ZoneAtLocalTime("Nowhere/City", 1990, 1, 1, 0, 0).kind,
            LocalTimeKind::kUnknownZone);
}

// Before zone time: the place's own mean time plus the summer time the database
// counts on its zone's mean time (Moscow's MDST is its MMT +2 h), or, in the
// national mean times, the database's own offset for every place of the country.
// Expected offsets: the database's (zdump) summer time on the place's longitude / 15.
TEST(TimeZone, SummerTimeOnMeanTime) {
  struct Case {
    const char* place;
    const char* zone;
    int year, month, day;
    double longitude;  // degrees east
    int offset;        // seconds
    int saving;        // seconds
    natal::OffsetRule rule;
  };
  constexpr int kH = 3600, kM = 60;
  using natal::OffsetRule;
  const Case cases[] = {
      // MDST +4:31:19 = MMT +2:31:19 + 2 h: Moscow's own 2:30:28 + 2 h, UT 07:29:32.
      {"Moscow", "Europe/Moscow", 1918, 7, 15, 37.6173, 4 * kH + 30 * kM + 28, 2 * kH,
       OffsetRule::kOwnMeanTime},
      // MST +3:31:19 = MMT + 1 h (the MSK of August 1919 is no base for it).
      {"Moscow", "Europe/Moscow", 1919, 1, 15, 37.6173, 3 * kH + 30 * kM + 28, kH,
       OffsetRule::kOwnMeanTime},
      {"Petrograd", "Europe/Moscow", 1917, 7, 15, 30.3141, 3 * kH + kM + 15, kH,
       OffsetRule::kOwnMeanTime},
      // LST +2:36:34 = RMT +1:36:34 + 1 h.
      {"Riga", "Europe/Riga", 1918, 5, 1, 24.1059, 2 * kH + 36 * kM + 25, kH,
       OffsetRule::kOwnMeanTime},
      // Amsterdam time was the Netherlands' legal time: NST +1:19:32, UT 10:40:28.
      {"Rotterdam", "Europe/Amsterdam", 1930, 7, 15, 4.4792, kH + 19 * kM + 32, kH,
       OffsetRule::kNationalMeanTime},
      {"Cork", "Europe/Dublin", 1900, 7, 15, -8.4706, -(25 * kM + 21), 0,
       OffsetRule::kNationalMeanTime},
      {"Lyon", "Europe/Paris", 1900, 7, 15, 4.8467, 9 * kM + 21, 0, OffsetRule::kNationalMeanTime},
      // Before Amsterdam time (May 1909) a Dutch town kept its own.
      {"Rotterdam", "Europe/Amsterdam", 1905, 7, 15, 4.4792, 17 * kM + 55, 0,
       OffsetRule::kOwnMeanTime},
      {"Tver", "Europe/Moscow", 1900, 1, 1, 35.9, 2 * kH + 23 * kM + 36, 0,
       OffsetRule::kOwnMeanTime},
      {"Ulm", "Europe/Berlin", 1879, 7, 15, 9.9917, 39 * kM + 58, 0, OffsetRule::kOwnMeanTime},
      {"Kyiv KMT", "Europe/Kyiv", 1920, 1, 15, 30.5234, 2 * kH + 2 * kM + 6, 0,
       OffsetRule::kOwnMeanTime},
      {"Moscow MSK", "Europe/Moscow", 1931, 1, 15, 37.6173, 3 * kH, 0, OffsetRule::kZoneTime},
      {"Moscow MSD", "Europe/Moscow", 1919, 7, 15, 37.6173, 4 * kH, kH, OffsetRule::kZoneTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.year));
    const natal::ZoneLookup z =
        natal::ZoneAtLocalTime(c.zone, c.year, c.month, c.day, 12 * 3600, c.longitude);
    ASSERT_EQ(z.kind, LocalTimeKind::kUnique);
    EXPECT_EQ(z.options[0].seconds, c.offset);
    EXPECT_EQ(z.options[0].savingSeconds, c.saving);
    EXPECT_EQ(z.options[0].rule, c.rule);
  }
}

}  // namespace
