// The natal program end to end: a chart cast in a copy of the data directory is
// opened by the chart program (its recast for both places gives the file's cusps)
// and by the forecast program, and nothing but the chart files changes; bad input
// is refused with no file written.
#include "natal/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "astro/progressions.h"
#include "chart/cast_houses.h"
#include "chart/chart_program.h"
#include "chart/chart_state.h"
#include "forecast/period_chart.h"
#include "formats/input_files.h"
#include "platform/console/console_capture.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/keyboard_script.h"
#include "tests/natal/program_fixture.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using natal_test::NatalProgram;
using natal_test::Snapshot;
using test_support::ReadFile;

TEST_F(NatalProgram, WrittenChartOpensInBothProgramsAndTouchesNothingElse) {
  const auto before = Snapshot(dir_);
  ASSERT_EQ(natal::RunNatal(Example()), 0);
  const auto after = Snapshot(dir_);
  for (const auto& [name, bytes] : after) {
    const bool chartFile = name == "org1.dta" || name == "orgd.dta" || name == "hsystem.dta" ||
                           name == "st.dta" || name == "NPH.DTA";
    if (!chartFile) {
      EXPECT_EQ(bytes, before.at(name)) << name << " changed";
    }
  }
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(ReadFile("hsystem.dta"), "2\r\n");

  chart::ChartState state;
  chart::LoadChartData(state);
  EXPECT_EQ(state.chart.chartName, dos::Utf8ToCp866("ИВАНОВ ИВАН"));
  EXPECT_EQ(state.chart.birthPlace, dos::Utf8ToCp866("МОСКВА"));
  EXPECT_EQ(state.chart.residencePlace, dos::Utf8ToCp866("КАЗАНЬ"));
  EXPECT_EQ(state.chart.year, 1961);
  ASSERT_TRUE(state.chart.localSetPresent);
  // The recast for the birth place and for the residence: the file's cusp sets.
  struct Place {
    std::string name;
    chart::CuspSet expected;
  };
  for (const Place& p : {Place{state.chart.birthPlace, state.chart.natalCusps},
                         Place{state.chart.residencePlace, state.chart.localCusps}}) {
    const chart::CuspSet cusps =
        chart::CastHouses(state, p.name, state.chart.timeZone, state.chart.chartTime).value().cusps;
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(cusps[i], p.expected[i], 0.01) << "cusp " << i;
  }
  ASSERT_TRUE(chart::StartChartScreen(state));
  chart::DrawChartPass(state);

  forecast::NatalChart natal;
  forecast::NphTable nph;
  forecast::LoadNphTable(nph);
  ASSERT_TRUE(forecast::LoadNatalChart(natal));
  EXPECT_EQ(natal.day * 1000000 + natal.month * 10000 + natal.year, 12041961);
  EXPECT_EQ(natal.timeZone, 3);
  EXPECT_NEAR(natal.localTime, 9 + 7 / 60.0, 1e-4);
  EXPECT_NEAR(natal.birthJulianDay, 2437401.75486, 1e-5);
  EXPECT_NEAR(natal.residenceLatitude, 55 + 47 / 60.0, 1e-4);
  int sunHouses = 0;
  for (int h = 1; h <= 12; ++h) sunHouses += nph[9][h];
  EXPECT_GE(sunHouses, 1);  // the house it stands in, at least
  const forecast::ProgressedChart progressed =
      forecast::ComputePeriodChart(natal, {1995, 3, 21}, 1).chart;
  // 34 years of slow progression move the Sun about 34°.
  const double sunMove = std::fmod(progressed.bodyLongitude[9] - natal.bodyLongitude[9] + 360, 360);
  EXPECT_NEAR(sunMove, 33.7, 1.0);
  EXPECT_EQ(Snapshot(dir_).size(), after.size());
}

TEST_F(NatalProgram, BadInputIsRefusedAndNoFileChanges) {
  struct Case {
    const char* what;
    void (*change)(natal::NatalOptions&);
  };
  const Case cases[] = {
      {"31.02.1990", [](natal::NatalOptions& o) { o.date = "31.02.1990"; }},
      {"25.61 o'clock", [](natal::NatalOptions& o) { o.time = "25.61"; }},
      {"latitude 95",
       [](natal::NatalOptions& o) {
         o.place = "НОВОЕ МЕСТО";
         o.lat = "95.00";
         o.lon = "37.00";
       }},
      {"empty name", [](natal::NatalOptions& o) { o.name = ""; }},
      {"name of 40", [](natal::NatalOptions& o) { o.name = std::string(40, 'A'); }},
      {"outside CP866", [](natal::NatalOptions& o) { o.name = "ИВАН €"; }},
      {"unknown place", [](natal::NatalOptions& o) { o.place = "НЕТ ТАКОГО"; }},
      {"house system 5", [](natal::NatalOptions& o) { o.houses = "5"; }},
      {"place known elsewhere",
       [](natal::NatalOptions& o) {
         o.lat = "10.00";
         o.lon = "10.00";
       }},
  };
  const auto before = Snapshot(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    natal::NatalOptions o = Example();
    o.dir = "person";
    c.change(o);
    EXPECT_EQ(natal::RunNatal(o), 1);
    EXPECT_EQ(Snapshot(dir_), before);
  }
}

TEST_F(NatalProgram, ExistingChartIsKeptWithoutForceAndDirGetsTheDataFiles) {
  natal::NatalOptions o = Example();
  o.force = false;
  const auto before = Snapshot(dir_);
  EXPECT_EQ(natal::RunNatal(o), 1);  // no terminal to say yes
  EXPECT_EQ(Snapshot(dir_), before);

  o.dir = "people/ivanov";
  o.place = "ТЕСТОВО";
  o.lat = "-33.52";
  o.lon = "-70.40";
  ASSERT_EQ(natal::RunNatal(o), 0);
  // The other data files are copied, the texts' folders too.
  const auto copied = Snapshot(dir_ / "people/ivanov");
  for (const char* name : {"conf.dta", "planet.grf", "pl.txt", "aspm.dta"}) {
    EXPECT_EQ(copied.count(name), 1u) << name;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "people/ivanov/HH"));
  // The new place is appended to the new directory's geo.dta; the first one is left as it was.
  const std::string geo = ReadFile(dir_ / "people/ivanov/geo.dta");
  EXPECT_NE(geo.find(dos::Utf8ToCp866("ТЕСТОВО") + "\r\n -70.40 -33.52\r\n -70\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "geo.dta"), before.at("geo.dta"));
  EXPECT_EQ(copied.count("orgd.dta"), 1u);
}

TEST_F(NatalProgram, AnAtlasPlaceTakenIsNamedAndOneOfManyLikeNamesIsRefused) {
  natal::NatalOptions o = Example();
  o.dir = "person";
  o.residence = "";
  struct Case {
    const char* place;
    int status;
    const char* said;  // on the standard output (taken) or error output (refused)
  };
  const Case cases[] = {
      // Three places of this name, the first more than ten times the next.
      {"Киров", 0,
       "место рождения: КИРОВ - Россия (58.60, 49.66), из атласа (самое крупное из 3 мест с "
       "этим названием; другое место: --lat и --lon)\n"},
      {"Горький", 0,
       "место рождения: ГОРЬКИЙ - Россия, НИЖНИЙ НОВГОРОД (56.33, 44.00), из атласа\n"},
      // Found by its Latin name, it is a place of geo.dta: that record is taken.
      {"Kharkov", 0, "место рождения: ХАРЬКОВ (50.00, 36.15), из geo.dta\n"},
      // Six of like size: none is taken; each is listed with the coordinates that choose it.
      {"Ивановка", 1, "  ИВАНОВКА - Россия, БРЯНСК (53.35, 34.22): --lat 53.21 --lon 34.13\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    fs::remove_all(dir_ / "person");
    o.place = c.place;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(natal::RunNatal(o), c.status);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE((c.status == 0 ? out : err).find(c.said), std::string::npos) << out << err;
    EXPECT_EQ(fs::exists(dir_ / "person/org1.dta"), c.status == 0);
    if (c.status != 0) {
      EXPECT_NE(err.find("natal: место рождения «Ивановка»: в атласе 6 мест с этим названием"),
                std::string::npos);
      EXPECT_NE(err.find("(--lat и --lon, ГГ.ММ, как в списке)"), std::string::npos);
    }
  }
  // The coordinates of the list choose the place.
  o.place = "Ивановка";
  o.lat = "53.21";
  o.lon = "34.13";
  ASSERT_EQ(natal::RunNatal(o), 0);
  EXPECT_NE(ReadFile(dir_ / "person/org1.dta").find("34.1300\r\n53.2100\r\n"), std::string::npos);
}

// A chart directory without geo.dta: a new place goes into the user's geo.dta,
// made from the installed one as the chart program makes it, and nowhere else;
// another --dir gets its own copy of geo.dta with the place.
TEST_F(NatalProgram, ANewPlaceGoesToTheUsersGeoDtaWhenTheChartDirectoryHasNone) {
  const std::string installedGeo = ReadFile("geo.dta");
  fs::create_directory("installed");
  fs::rename("geo.dta", "installed/geo.dta");
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  struct Case {
    const char* what;
    const char* xdgDataHome;  // nullptr: unset
    const char* userDir;      // below the test directory
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", "xdg", "xdg/astro-package"},
      {"HOME alone", nullptr, "home/.local/share/astro-package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    if (c.xdgDataHome) {
      setenv("XDG_DATA_HOME", (dir_ / c.xdgDataHome).c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    dos::DataPlaces places = dos::InstalledDataPlaces();
    places.sharedDirs = {(dir_ / "installed").string()};
    dos::UseDataPlaces(places);
    fs::remove_all("xdg");
    fs::remove_all("home");
    fs::remove_all("person");

    natal::NatalOptions o = Example();
    o.place = "ТЕСТОВО";
    o.lat = "-33.52";
    o.lon = "-70.40";
    ASSERT_EQ(natal::RunNatal(o), 0);
    const std::string record = dos::Utf8ToCp866("ТЕСТОВО") + "\r\n -70.40 -33.52\r\n -70\r\n";
    const fs::path userGeo = dir_ / c.userDir / "geo.dta";
    std::string expected = installedGeo;
    if (!expected.empty() && expected.back() != '\n') expected += "\r\n";
    EXPECT_EQ(ReadFile(userGeo), expected + record);
    EXPECT_FALSE(fs::exists("geo.dta"));
    EXPECT_EQ(ReadFile("installed/geo.dta"), installedGeo);
    EXPECT_NE(ReadFile("org1.dta").find(dos::Utf8ToCp866("\r\nТЕСТОВО\r\n")), std::string::npos);

    // Into another directory: the place found there in the user's geo.dta, a new
    // one goes into that directory's copy only.
    o.dir = "person";
    o.residence = "ДРУГОЕ";
    o.residenceLat = "10.30";
    o.residenceLon = "20.15";
    ASSERT_EQ(natal::RunNatal(o), 0);
    EXPECT_EQ(ReadFile(userGeo), expected + record);
    EXPECT_EQ(ReadFile("person/geo.dta"),
              expected + record + dos::Utf8ToCp866("ДРУГОЕ") + "\r\n  20.15  10.30\r\n  20\r\n");
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (savedXdg) {
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(NatalCommandLine, EveryOptionReachesItsField) {
  const std::vector<const char*> args = {
      "--name",      "ИВАНОВ ИВАН", "--date",    "12.04.1961", "--time=09.07", "--julian",
      "--place",     "ТЕСТОВО",     "--lat",     "-33.52",     "--lon",        "-70.40",
      "--residence", "КАЗАНЬ",      "--res-lat", "55.47",      "--res-lon",    "49.08",
      "--houses",    "2",           "--zone",    "-5",         "--dir",        "not/yet",
      "--force",     "--solar",     "1999",      "--lunar",    "03.2000"};
  dos::CommandLine line;
  ASSERT_EQ(natal::ParseNatalCommandLine(args, line), dos::kRunProgram);
  const natal::NatalOptions o = natal::OptionsOf(line);
  const std::pair<std::string, std::string> fields[] = {{o.name, "ИВАНОВ ИВАН"},
                                                        {o.date, "12.04.1961"},
                                                        {o.time, "09.07"},
                                                        {o.place, "ТЕСТОВО"},
                                                        {o.lat, "-33.52"},
                                                        {o.lon, "-70.40"},
                                                        {o.residence, "КАЗАНЬ"},
                                                        {o.residenceLat, "55.47"},
                                                        {o.residenceLon, "49.08"},
                                                        {o.houses, "2"},
                                                        {o.zone, "-5"},
                                                        {o.dir, "not/yet"},
                                                        {o.solarYear, "1999"},
                                                        {o.lunarMonth, "03.2000"}};
  for (const auto& [got, expected] : fields) EXPECT_EQ(got, expected);
  EXPECT_TRUE(o.julian);
  EXPECT_TRUE(o.force);
  // --dir names the directory to write into: it is neither entered nor created here.
  EXPECT_FALSE(fs::exists("not"));

  testing::internal::CaptureStderr();
  EXPECT_EQ(natal::ParseNatalCommandLine(std::vector<const char*>{"--houses"}, line),
            dos::kUsageStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "natal: ключу нужно значение: --houses (подробнее: --help)\n");
}

}  // namespace
