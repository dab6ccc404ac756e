// The atlas: places found by their Russian, former Soviet and Latin names, in any
// case and with Е for Ё; the time zone of the nearest place.
#include "formats/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp866.h"

namespace {

TEST(Atlas, FindsPlacesByAnyOfTheirNames) {
  struct Case {
    const char* typed;
    const char* country;
    double latitude, longitude;  // of the place expected first, 0.05°
    const char* zone;
    const char* stored;  // the name for geo.dta
  };
  const Case cases[] = {
      {"Ленинград", "RU", 59.94, 30.31, "Europe/Moscow", "ЛЕНИНГРАД"},
      {"ГОРЬКИЙ", "RU", 56.33, 44.00, "Europe/Moscow", "ГОРЬКИЙ"},
      {"свердловск", "RU", 56.85, 60.61, "Asia/Yekaterinburg", "СВЕРДЛОВСК"},
      {"Калинин", "RU", 56.86, 35.90, "Europe/Moscow", "КАЛИНИН"},
      {"ОРЁЛ", "RU", 52.97, 36.08, "Europe/Moscow", "ОРЁЛ"},
      {"Орел", "RU", 52.97, 36.08, "Europe/Moscow", "ОРЁЛ"},
      {"moscow", "RU", 55.75, 37.62, "Europe/Moscow", "МОСКВА"},
      {"Киев", "UA", 50.45, 30.52, "Europe/Kiev", "КИЕВ"},
      {"Buenos Aires", "AR", -34.61, -58.38, "America/Argentina/Buenos_Aires", "БУЭНОС-АЙРЕС"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto found = natal::FindAtlasPlaces(dos::Utf8ToCp866(c.typed));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].country, c.country);
    EXPECT_NEAR(found[0].latitude, c.latitude, 0.05);
    EXPECT_NEAR(found[0].longitude, c.longitude, 0.05);
    EXPECT_EQ(found[0].zone, c.zone);
    EXPECT_EQ(dos::Cp866ToUtf8(found[0].name), c.stored);
  }
  EXPECT_TRUE(natal::FindAtlasPlaces(dos::Utf8ToCp866("НЕТ ТАКОГО МЕСТА")).empty());
  // Several places of one name come most populous first, with country and region.
  const auto moscows = natal::FindAtlasPlaces("MOSCOW");
  ASSERT_GE(moscows.size(), 2u);
  EXPECT_EQ(dos::Cp866ToUtf8(natal::DescribeAtlasPlace(moscows[0])),
            "МОСКВА - Россия (55.75, 37.62)");
  EXPECT_NE(dos::Cp866ToUtf8(natal::DescribeAtlasPlace(moscows[1])).find("США"), std::string::npos);
}

// Names whose place a lookup could miss without a word: names in Ukrainian and
// Belarusian (і is not in code page 866 and is read as и), Latin names of the
// former USSR's towns, a former USSR place before a foreign one of like size, and
// the zone every Crimean place takes.
TEST(Atlas, FormerLatinAndNeighbourNamesFindTheirPlace) {
  struct Case {
    const char* typed;  // UTF-8
    const char* country;
    double latitude, longitude;  // of the place expected first, 0.05°
    const char* zone;
  };
  const Case cases[] = {
      {"ФРУНЗЕ", "KG", 42.87, 74.59, "Asia/Bishkek"},
      {"St. Petersburg", "RU", 59.94, 30.31, "Europe/Moscow"},
      {"Sankt-Peterburg", "RU", 59.94, 30.31, "Europe/Moscow"},
      {"Kiev", "UA", 50.45, 30.52, "Europe/Kiev"},
      {"Kharkov", "UA", 49.98, 36.25, "Europe/Kiev"},
      {"Odesa", "UA", 46.48, 30.73, "Europe/Kiev"},
      {"Kishinev", "MD", 47.01, 28.86, "Europe/Chisinau"},
      {"Astana", "KZ", 51.18, 71.45, "Asia/Almaty"},
      {"Nizhny Novgorod", "RU", 56.33, 44.00, "Europe/Moscow"},
      {"Київ", "UA", 50.45, 30.52, "Europe/Kiev"},
      {"Харків", "UA", 49.98, 36.25, "Europe/Kiev"},
      {"Львів", "UA", 49.84, 24.02, "Europe/Kiev"},
      {"Мінськ", "BY", 53.90, 27.57, "Europe/Minsk"},
      {"Севастополь", "UA", 44.61, 33.52, "Europe/Simferopol"},
      // Uzbekistan's Asaka (56 736 people) before Japan's (128 058): like size.
      {"Asaka", "UZ", 40.64, 72.24, "Asia/Tashkent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto found =
        natal::FindAtlasPlaces(dos::Utf8ToCp866(natal::FoldNeighbourLetters(c.typed)));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].country, c.country);
    EXPECT_NEAR(found[0].latitude, c.latitude, 0.05);
    EXPECT_NEAR(found[0].longitude, c.longitude, 0.05);
    EXPECT_EQ(found[0].zone, c.zone);
  }
  // The capitals' oblasts are named; a foreign region in Russian where the atlas has
  // a Russian name for its centre.
  for (const auto& [typed, described] : {
           std::pair{"Подольск", "ПОДОЛЬСК - Россия, МОСКОВСКАЯ ОБЛ. (55.42, 37.55)"},
           std::pair{"Гатчина", "ГАТЧИНА - Россия, ЛЕНИНГРАДСКАЯ ОБЛ. (59.58, 30.13)"},
       }) {
    EXPECT_EQ(dos::Cp866ToUtf8(
                  natal::DescribeAtlasPlace(natal::FindAtlasPlaces(dos::Utf8ToCp866(typed))[0])),
              described);
  }
  // A Ukrainian name is stored under the Russian one.
  EXPECT_EQ(dos::Cp866ToUtf8(natal::FindAtlasPlaces(dos::Utf8ToCp866("КИЇВ"))[0].name), "КИЕВ");
  // No place of Crimea or Sevastopol keeps another zone.
  for (const char* region : {"Севастополь", "Симферополь", "Ялта", "Керчь", "Евпатория"}) {
    for (const auto& p : natal::FindAtlasPlaces(dos::Utf8ToCp866(region))) {
      // (a village called Ялта lies by the Sea of Azov, outside Crimea)
      if (p.country == "UA" && p.latitude < 46.2) {
        EXPECT_EQ(p.zone, "Europe/Simferopol") << region;
      }
    }
  }
}

// The table of renamed towns, line by line: each former name finds its town (the
// most populous of the current name in that country) among the places of that name.
TEST(Atlas, EveryRenamedTownIsFoundByItsFormerName) {
  std::ifstream table(ASTRO_RENAMED_TOWNS);
  ASSERT_TRUE(table);
  std::string line;
  int lines = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++lines;
    std::istringstream cells(line);
    std::string former, current, country;
    std::getline(cells, former, '\t');
    std::getline(cells, current, '\t');
    std::getline(cells, country, '\t');
    SCOPED_TRACE(former + " -> " + current);
    const auto now = natal::FindAtlasPlaces(dos::Utf8ToCp866(current));
    ASSERT_FALSE(now.empty());
    bool found = false;
    for (const auto& p : natal::FindAtlasPlaces(dos::Utf8ToCp866(former))) {
      for (const auto& q : now) {
        found |= p.country == country && q.country == country && p.latitude == q.latitude &&
                 p.longitude == q.longitude;
      }
    }
    EXPECT_TRUE(found);
  }
  EXPECT_GT(lines, 0);
}

TEST(Atlas, CountriesAreNamedInRussianOrByTheirCode) {
  const struct {
    const char* code;
    const char* name;
  } kCases[] = {
      {"RU", "Россия"},   {"MD", "Молдавия"}, {"GB", "Великобритания"},
      {"SK", "Словакия"},  // the last line of the list
      {"AD", "AD"},        // a country without a name in the list
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(dos::Cp866ToUtf8(natal::CountryName(c.code)), c.name);
  // Every country of the former USSR, where most charts are cast, has its name.
  for (const char* code :
       {"RU", "UA", "BY", "KZ", "UZ", "TM", "TJ", "KG", "AZ", "AM", "GE", "MD", "LT", "LV", "EE"}) {
    EXPECT_NE(natal::CountryName(code), code) << code;
  }
}

TEST(Atlas, NearestPlaceGivesTheTimeZone) {
  const auto tver = natal::NearestAtlasPlace(56.87, 35.90);
  ASSERT_TRUE(tver.has_value());
  EXPECT_EQ(tver->zone, "Europe/Moscow");
  const auto boston = natal::NearestAtlasPlace(42.36, -71.06);
  ASSERT_TRUE(boston.has_value());
  EXPECT_EQ(boston->zone, "America/New_York");
  EXPECT_FALSE(natal::NearestAtlasPlace(-60.0, -140.0).has_value());  // the open ocean
}

}  // namespace
