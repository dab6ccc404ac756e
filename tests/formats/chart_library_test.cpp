// The chart library: its charts newest first, the names of new chart directories.
#include "formats/chart_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "tests/support/files.h"

namespace library {
namespace {

namespace fs = std::filesystem;
using test_support::WriteFile;

// A chart directory: org1.dta (name, place) and orgd.dta (first line, date), CP866
// with CR LF, orgd.dta written `age` hours ago.
void WriteChart(const fs::path& dir, const std::string& name, const std::string& place,
                const std::string& first, const std::string& date, int age,
                const std::string& org1Name = "org1.dta") {
  fs::create_directories(dir);
  WriteFile(dir / org1Name, dos::Utf8ToCp866(name + ",натальная карта\r\n0\r\n" + place + "\r\n"));
  std::string orgd = dos::Utf8ToCp866(first) + "\r\n";
  for (int k = 0; k < 14; ++k) orgd += "10 1\r\n";
  orgd += date + "\r\n7.45\r\n";
  WriteFile(dir / "orgd.dta", orgd);
  fs::last_write_time(dir / "orgd.dta", fs::file_time_type::clock::now() - std::chrono::hours(age));
}

using ChartLibraryTest = test_support::TempDirTest;

TEST_F(ChartLibraryTest, ChartsNewestFirstWithTheirKind) {
  WriteChart("lib/a", "ОРЛОВА АННА", "КИЕВ", "ОРЛОВА АННА", "17.05.1972", 30);
  WriteChart("lib/b", "ОРЛОВА АННА", "МОСКВА", "solar", "17.05.2026", 1);
  WriteChart("lib/c", "ПЕТРОВ ПЁТР", "КАЗАНЬ", "lunar", "02.03.2026", 5, "ORG1.DTA");
  fs::create_directories("lib/not-a-chart");
  WriteFile("lib/not-a-chart/org1.dta", "only the person\r\n");
  WriteFile("lib/stray.txt", "a file");
  const std::vector<LibraryChart> charts = ListCharts("lib");
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[0].dir.filename(), "b");
  EXPECT_EQ(charts[0].kind, ChartKind::kSolar);
  EXPECT_EQ(charts[1].dir.filename(), "c");  // org1.dta by another spelling
  EXPECT_EQ(charts[1].kind, ChartKind::kLunar);
  EXPECT_EQ(dos::Cp866ToUtf8(charts[1].name), "ПЕТРОВ ПЁТР");
  EXPECT_EQ(charts[2].kind, ChartKind::kNatal);
  EXPECT_EQ(dos::Cp866ToUtf8(charts[2].place), "КИЕВ");
  EXPECT_EQ(charts[2].birthDate, "17.05.1972");
  EXPECT_EQ(
      dos::Cp866ToUtf8(ListLine(3, charts[2], dos::Utf8ToCp866("натальная карта"))),
      "  3. ОРЛОВА АННА" + std::string(15, ' ') + "17.05.1972  КИЕВ            натальная карта");
  EXPECT_TRUE(ListCharts("no-such-library").empty());
  EXPECT_TRUE(HoldsChart("lib/c"));
  EXPECT_FALSE(HoldsChart("lib/not-a-chart"));
}

// A name spelled in two ways is read where the programs read it: the exact spelling,
// else the first of the spellings in sorted order.
TEST_F(ChartLibraryTest, AFileSpelledTwiceIsReadWhereTheProgramsReadIt) {
  WriteChart("lib/two", "ОРЛОВА АННА", "КИЕВ", "ОРЛОВА АННА", "17.05.1972", 3, "Org1.dta");
  WriteChart("lib/two", "ОРЛОВА АННА", "МОСКВА", "ОРЛОВА АННА", "17.05.1972", 3, "ORG1.DTA");
  WriteChart("lib/three", "ОРЛОВА АННА", "КИЕВ", "ОРЛОВА АННА", "17.05.1972", 2, "ORG1.DTA");
  WriteChart("lib/three", "ОРЛОВА АННА", "ОДЕССА", "ОРЛОВА АННА", "17.05.1972", 2);
  const std::vector<LibraryChart> charts = ListCharts("lib");
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(dos::Cp866ToUtf8(charts[0].place), "ОДЕССА");  // org1.dta itself
  EXPECT_EQ(dos::Cp866ToUtf8(charts[1].place), "МОСКВА");  // ORG1.DTA sorts before Org1.dta
}

TEST_F(ChartLibraryTest, NewChartDirectoriesAreNamedAfterThePersonAndTheDate) {
  struct Case {
    std::string name;  // UTF-8 here
    std::string date;
    int number;
    std::string expected;
  };
  const Case cases[] = {
      {"ОРЛОВА АННА", "17.05.1972", 1, "ОРЛОВА_АННА-17051972"},
      {"ОРЛОВА АННА", "17.05.1972", 3, "ОРЛОВА_АННА-17051972-3"},
      {"../../etc", "01.01.2000", 1, "etc-01012000"},  // no steps out of the library
      {"  ", "01.01.2000", 1, "chart-01012000"},
      {"A/B", "", 1, "AB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChartDirName(dos::Utf8ToCp866(c.name), c.date, c.number), c.expected) << c.name;
  }
  fs::create_directories("lib/ОРЛОВА_АННА-17051972");
  fs::create_directories("lib/ОРЛОВА_АННА-17051972-2");
  EXPECT_EQ(NewChartDir("lib", dos::Utf8ToCp866("ОРЛОВА АННА"), "17.05.1972").filename(),
            "ОРЛОВА_АННА-17051972-3");
}

}  // namespace
}  // namespace library
