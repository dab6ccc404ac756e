// Offsets of the clock from the machine's time-zone database, with the place's own
// mean time before standard time.
#include "astro/time_zone.h"

#include <gtest/gtest.h>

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

}  // namespace
