// Damaged chart files: each case spoils one file of a good chart directory and
// names the run-time error the chart program must end with before it draws
// anything (62: read past the end; 106: a bad or out-of-range number; 5: not a
// regular file). The cases that must still load show what is kept on purpose.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chart/cast_houses.h"
#include "chart/chart_program.h"
#include "formats/geo_file.h"
#include "formats/glyph_files.h"
#include "platform/image_block.h"
#include "tests/chart/chart_core_fixture.h"

namespace {

using chart_test::ChartLine;
using chart_test::ChartLines;
using chart_test::Lines;
using chart_test::PersonLines;
using chart_test::WriteFile;

// `line` is the number of the line in orgd.dta, which ChartLine turns into a vector index. The
// text replaces the whole line, so a line with two numbers must be given both: "5 1e300" keeps a
// good longitude and leaves the daily motion as the only thing to reject.
std::vector<std::string> ChartWith(int line, const std::string& text) {
  std::vector<std::string> lines = ChartLines();
  lines[ChartLine(line)] = text;
  return lines;
}

// Takes the lines by value, so the caller's vector stays whole and can be cut again. `keep` must
// not exceed the number of lines, since resize would then add empty lines instead of cutting.
std::vector<std::string> Cut(std::vector<std::string> lines, std::size_t keep) {
  lines.resize(keep);
  return lines;
}

// orgd.dta with a local cusp set whose line 24 is `line24`.
std::vector<std::string> LocalChart(const std::string& line24) {
  std::vector<std::string> lines = Cut(ChartLines(), 23);
  lines.insert(lines.end(), {line24, "135", "165", "195", "225", "255", "END", "2449797.9"});
  return lines;
}

struct DamagedFile {
  const char* what;
  const char* file;
  std::string contents;
  int error;  // 0: loads
  // The file name the run-time error must carry. It is left empty in the rows that load, where
  // nothing reads it.
  const char* place;
};

std::vector<DamagedFile> DamagedFiles() {
  std::string settings = chart_test::SettingsText();
  std::vector<std::string> person = PersonLines();
  std::vector<std::string> zone99 = person, zoneMinus99 = person;
  // The zone is the fourth line of org1.dta. Both signs are tried so that a check of only one end
  // of the range would show.
  zone99[3] = "99";
  zoneMinus99[3] = "-99";
  // One filler text serves two files, because these rows test the number of lines: all 30 are too
  // few for pl.txt, and the first 11 are too few for signz.txt.
  std::vector<std::string> lines(30, "PL");
  std::vector<std::string> localCusp2 = LocalChart("105");
  localCusp2[ChartLine(25)] = "-1";
  // A row should spoil one thing only, or the expected error could come from another place.
  // "30.02.1995" has a day and a month that are each in range, so it fails only if the day is
  // checked against its month.
  return {
      {"empty orgd.dta", "orgd.dta", "", 62, "orgd.dta"},
      {"20-line orgd.dta", "orgd.dta", Lines(Cut(ChartLines(), 20)), 62, "orgd.dta"},
      {"orgd.dta without its Julian day", "orgd.dta", Lines(Cut(ChartLines(), 24)), 62, "orgd.dta"},
      {"local set cut after line 27", "orgd.dta", Lines(Cut(LocalChart("105.25"), 27)), 62,
       "orgd.dta"},
      {"5-line org1.dta", "org1.dta", Lines(Cut(PersonLines(), 5)), 62, "org1.dta"},
      {"12-line org1.dta", "org1.dta", Lines(Cut(PersonLines(), 12)), 62, "org1.dta"},
      {"300-byte conf.dta", "conf.dta", settings.substr(0, 300), 62, "conf.dta"},
      {"empty hsystem.dta", "hsystem.dta", "\r\n", 62, "hsystem.dta"},
      {"30-line pl.txt", "pl.txt", Lines(lines), 62, "pl.txt"},
      {"11-line signz.txt", "signz.txt", Lines(Cut(lines, 11)), 62, "signz.txt"},
      {"zone 99", "org1.dta", Lines(zone99), 106, "org1.dta"},
      {"zone -99", "org1.dta", Lines(zoneMinus99), 106, "org1.dta"},
      {"month 13", "orgd.dta", Lines(ChartWith(16, "21.13.1995")), 106, "orgd.dta"},
      {"day 40", "orgd.dta", Lines(ChartWith(16, "40.03.1995")), 106, "orgd.dta"},
      {"30 February", "orgd.dta", Lines(ChartWith(16, "30.02.1995")), 106, "orgd.dta"},
      {"a body at 1e20", "orgd.dta", Lines(ChartWith(2, "1e20 0.5")), 106, "orgd.dta"},
      {"a body at -5", "orgd.dta", Lines(ChartWith(10, "-5 13")), 106, "orgd.dta"},
      {"a daily motion of 1e300", "orgd.dta", Lines(ChartWith(10, "5 1e300")), 106, "orgd.dta"},
      {"clock time 25", "orgd.dta", Lines(ChartWith(17, "25.00")), 106, "orgd.dta"},
      {"a cusp of 400", "orgd.dta", Lines(ChartWith(19, "400")), 106, "orgd.dta"},
      // Kept on purpose: the year and local cusp 1 are converted without a check,
      // a house-system code outside 1..4 is carried on, a date with a one-digit day
      // is no date the reader can judge.
      {"a year that is no number", "orgd.dta", Lines(ChartWith(16, "21.03.19x5")), 0, ""},
      {"local cusp 1 that is no number", "orgd.dta", Lines(LocalChart("1O5")), 0, ""},
      {"a local cusp 2 of -1", "orgd.dta", Lines(localCusp2), 106, "orgd.dta"},
      {"a one-digit day", "orgd.dta", Lines(ChartWith(16, "1.05.1990")), 0, ""},
      {"house system 7", "hsystem.dta", "7\r\n", 0, ""},
      {"a last line without its line end", "orgd.dta",
       Lines(ChartLines()).substr(0, Lines(ChartLines()).size() - 2), 0, ""},
  };
}

class DamagedFilesTest : public chart_test::ChartDirTest {};

TEST_F(DamagedFilesTest, EachEndsWithItsRunTimeErrorOrLoads) {
  for (const DamagedFile& c : DamagedFiles()) {
    SCOPED_TRACE(c.what);
    // Writes the good files again first, so that the damage of the previous row cannot cause this
    // row's error.
    chart_test::WriteChartData();
    WriteFile(c.file, c.contents);
    if (c.error == 0) {
      chart::ChartState state;
      // There is nothing to compare in these rows: they pass when the load returns without a
      // run-time error.
      chart::LoadChartData(state);
    } else {
      chart::ChartState state;
      EXPECT_RUN_ERROR(chart::LoadChartData(state), c.error, c.place);
    }
  }
}

// One state and one directory serve all three loads, and the spoiled orgd.dta is still there when
// the house system is read. The order matters if a step is added.
TEST_F(DamagedFilesTest, KeptOnPurpose) {
  chart::ChartState state;
  WriteFile("orgd.dta", Lines(ChartWith(16, "21.03.19x5")));
  chart::LoadChartData(state);
  // The bad year becomes 0 as a whole; the leading "19" is not kept.
  EXPECT_EQ(state.chart.year, 0);
  WriteFile("orgd.dta", Lines(LocalChart("1O5")));  // 1, letter O, 5
  chart::LoadChartData(state);
  EXPECT_TRUE(state.chart.localSetPresent);
  // The same conversion gives 0 and not 1 for "1O5", and the set still counts as present.
  EXPECT_EQ(state.chart.localCusps[1], 0);
  WriteFile("hsystem.dta", "7\r\n");
  chart::LoadChartData(state);
  EXPECT_EQ(state.chart.houseSystem, 7);
  EXPECT_EQ(state.view.houseSystemName, "");
}

// The place files, read when the houses are cast for a place.
TEST_F(DamagedFilesTest, PlaceFiles) {
  // A geo.dta record is three lines: the name, longitude with latitude, and one more number. The
  // first cut row puts a whole Kiev record before Lviv, so the reader has to get past a good
  // record to reach the damage. The pole rows sit exactly on the limits, 180 and 90, which are
  // still accepted.
  const struct {
    const char* what;
    const char* file;
    std::string contents;
    int error;
  } cases[] = {
      {"empty st.dta", "st.dta", "", 62},
      {"st.dta of 1e308", "st.dta", "1e308\r\n", 106},
      {"a record cut after its name", "geo.dta", "Kiev\r\n  30.31  50.27\r\n  31\r\nLviv\r\n", 62},
      {"a record cut after the longitude", "geo.dta", "Lviv\r\n  24.02\r\n", 62},
      {"latitude 95", "geo.dta", "Lviv\r\n  24.02  95.00\r\n  24\r\n", 106},
      {"longitude -200", "geo.dta", "Lviv\r\n -200.00  49.50\r\n-200\r\n", 106},
      {"two numbers run together", "geo.dta", "Lviv\r\n  37.375545.00\r\n  37\r\n", 106},
      {"blank lines after the last record", "geo.dta",
       "Lviv\r\n  24.02  49.50\r\n  24\r\n\r\n  \r\n", 0},
      {"the north pole", "geo.dta", "Lviv\r\n 180.00  90.00\r\n 180\r\n", 0},
      {"the south pole", "geo.dta", "Lviv\r\n-180.00 -90.00\r\n-180\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    chart_test::WriteChartData();
    WriteFile(c.file, c.contents);
    // LoadChartData is not called here, so the cast sees only the fields set below and the
    // defaults of a new state.
    chart::ChartState state;
    state.chart.birthPlace = "Lviv";
    state.chart.obliquity = 0.40928;  // 23.45 degrees
    const double time = 12;
    chart::CuspSet cusps{};
    if (c.error == 0) {
      for (int system = 1; system <= 4; ++system) {
        state.chart.houseSystem = system;
        cusps = chart::CastHouses(state, "Lviv", 3, time).value().cusps;
        // At a latitude of 90 degrees the tangent grows without bound, so a house formula could
        // give an infinity or a NaN without any run-time error. All four systems are tried for
        // that reason.
        for (int h = 1; h <= 12; ++h) EXPECT_TRUE(std::isfinite(cusps[h])) << system << " " << h;
      }
    } else {
      EXPECT_RUN_ERROR(chart::CastHouses(state, "Lviv", 3, time), c.error, c.file);
    }
  }
}

// A glyph record whose image header promises more than the record holds would
// be drawn from beyond it: each glyph file is checked when it is loaded.
TEST_F(DamagedFilesTest, GlyphHeadersThatPromiseTooMuch) {
  const struct {
    const char* file;
    int width, height, records;
  } files[] = {{"planet.grf", 14, 20, 24}, {"rus.grf", 11, 10, 33}, {"sign.grf", 14, 20, 13},
               {"rome.grf", 17, 10, 12},   {"aspm.grf", 15, 13, 7}, {"aspj.grf", 34, 11, 60}};
  // The header holds width - 1 and height - 1 as two 16-bit words, low byte first: 14 x 20 is
  // written as 13, 0, 19, 0. A size of 65536 gives 65535, the largest value a word can hold. Only
  // these four bytes change, so the file keeps its length.
  const auto withHeader = [](std::string file, std::size_t recordBytes, int record, int w, int h) {
    const std::size_t at = recordBytes * static_cast<std::size_t>(record);
    file[at] = static_cast<char>((w - 1) & 0xFF);
    file[at + 1] = static_cast<char>((w - 1) >> 8);
    file[at + 2] = static_cast<char>((h - 1) & 0xFF);
    file[at + 3] = static_cast<char>((h - 1) >> 8);
    return file;
  };
  for (const auto& g : files) {
    SCOPED_TRACE(g.file);
    const std::string good = chart_test::GlyphFile(g.width, g.height, g.records);
    const std::size_t bytes = gfx::ImageBytes(g.width, g.height);
    // Damage in the last record is found only if the check reaches every record, and no further
    // record follows whose bytes could hide an overrun.
    const int last = g.records - 1;
    // Eight more pixels add at least one byte to a row, whereas one or two more might still fit in
    // its padding. The 1 x 1 row shows that the header may promise less than the record holds.
    const struct {
      const char* what;
      std::string contents;
      int error;
    } cases[] = {
        {"one row too many", withHeader(good, bytes, last, g.width, g.height + 1), 100},
        {"a huge image", withHeader(good, bytes, 0, 65536, 65536), 100},
        {"wider than its bytes", withHeader(good, bytes, last, g.width + 8, g.height), 100},
        {"a smaller image fits", withHeader(good, bytes, last, 1, 1), 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      // Restores all six files, so the one written next is the only one that can be refused.
      chart_test::WriteGlyphFiles();
      WriteFile(g.file, c.contents);
      chart::ChartState state;
      if (c.error == 0) {
        chart::LoadGlyphFiles(state.view.glyphs);
      } else {
        EXPECT_RUN_ERROR(chart::LoadGlyphFiles(state.view.glyphs), c.error, g.file);
      }
    }
  }
}

// A FIFO in place of a data file would block the start for ever: it is refused.
TEST_F(DamagedFilesTest, AFifoInPlaceOfAFileIsRefused) {
  for (const char* file : {"orgd.dta", "conf.dta", "pl.txt", "aspm.dta"}) {
    SCOPED_TRACE(file);
    chart_test::WriteChartData();
    // mkfifo fails when the name already exists, so the good file has to go first.
    std::filesystem::remove(file);
    // An ASSERT, because without the FIFO the load below would not be testing what it should.
    ASSERT_EQ(mkfifo(file, 0600), 0);
    chart::ChartState state;
    // If the refusal were lost, this line would hang instead of failing, since opening a FIFO for
    // reading normally waits for a writer.
    EXPECT_RUN_ERROR(chart::LoadChartData(state), 5, file);
    std::filesystem::remove(file);  // writing the next chart must not wait on it
  }
}

}  // namespace
