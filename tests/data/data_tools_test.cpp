// The data tools refuse malformed sources with a message instead of writing a
// damaged file, and the user's conf.dta and geo.dta survive a rebuild.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/tools/cp866_text.h"
#include "data/tools/forecast_texts.h"
#include "data/tools/glyph_source.h"
#include "data/tools/places_table.h"
#include "data/tools/settings_table.h"

namespace {

namespace fs = std::filesystem;

// Puts a valid header for two 3x2 records before the body, so that a case spells out only its
// glyphs. Record numbers 0 and 1 are in range.
std::string Glyphs(const std::string& body) {
  return "size 3 2\nrecords 2\n" + body;
}

// A forecast text source with every pair and mark, `row` (when given) in place of
// the row of 7 7 -.
std::string Texts(const std::string& row = "") {
  std::string source = "# p n mark text\n";
  for (int p = 1; p <= 12; ++p) {
    for (int n = 1; n <= 12; ++n) {
      for (const char* mark : {"+", "-"}) {
        const std::string key = std::to_string(p) + "\t" + std::to_string(n) + "\t" + mark;
        // One row of the 288 (12 * 12 * 2) can match. The replacement is a whole row, key
        // included, so a case can alter the house or the mark as well as the text.
        const bool replaced = !row.empty() && key == "7\t7\t-";
        // The numbers and the mark make each text different, because the parser refuses a text
        // that stands for two pairs.
        const std::string text = std::to_string(p) + " " + std::to_string(n) + " " + mark;
        source += replaced ? row + "\n" : key + "\tТекст " + text + ", с запятой.\n";
      }
    }
  }
  return source;
}

TEST(DataTools, MalformedSourcesAreRefused) {
  struct Case {
    const char* what;
    std::string source;
    int kind;  // 0 glyphs, 1 places, 2 text, 3 minor aspects, 4 forecast texts
  };
  // A case is a source and the parser it goes to. In "minutes above 59", for example, 37.67 reads
  // as 37 degrees and 67 minutes; a row starting with # is a comment and leaves 7 7 - without a
  // text.
  const Case cases[] = {
      {"short bitmap row", Glyphs("glyph 0 A\n#.\n###\n"), 0},
      {"bad pixel", Glyphs("glyph 0 A\n#x#\n###\n"), 0},
      {"bitmap cut short", Glyphs("glyph 0 A\n###\n"), 0},
      {"record out of range", Glyphs("glyph 2 A\n###\n###\n"), 0},
      {"record drawn twice", Glyphs("glyph 0 A\n###\n###\nglyph 0 B\n###\n###\n"), 0},
      {"no size line", "records 2\nglyph 0 A\n###\n###\n", 0},
      {"minutes above 59", "МОСКВА\t37.67\t55.45\n", 1},
      {"coordinate not DD.MM", "МОСКВА\t37.6\t55.45\n", 1},
      {"place given twice", "МИНСК\t27.34\t53.54\nМИНСК\t27.34\t53.54\n", 1},
      {"character without CP866 code", "Тире — нет", 2},
      {"minor aspect entries missing", "0\t-\t0\t+\toff\tx\n", 3},
      {"forecast text missing", Texts("# 7 7 - left out"), 4},
      {"forecast text given twice", Texts("7\t7\t+\tДругой текст."), 4},
      {"same text for two pairs", Texts("7\t7\t-\tТекст 7 7 +, с запятой."), 4},
      {"empty forecast text", Texts("7\t7\t-\t"), 4},
      {"double quote in a text", Texts("7\t7\t-\tТак называемый \"текст\"."), 4},
      {"text longer than the reader takes", Texts("7\t7\t-\t" + std::string(256, 'a')), 4},
      {"house 13", Texts("7\t13\t-\tТекст."), 4},
      {"mark neither + nor -", Texts("7\t7\t0\tТекст."), 4},
      {"text without CP866 code", Texts("7\t7\t-\tТире — нет."), 4},
  };
  // The unaltered source must parse, or the refusals of kind 4 below would prove nothing about the
  // replaced row.
  ASSERT_NO_THROW(datatools::ParseForecastTextSet(Texts()));
  // The longest text accepted, 255 characters; the table holds the 256 that must be refused, so
  // the two pin the limit from both sides.
  EXPECT_NO_THROW(datatools::ParseForecastTextSet(Texts("7\t7\t-\t" + std::string(255, 'a'))));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    switch (c.kind) {
      case 0:
        EXPECT_THROW(datatools::ParseGlyphSource(c.source), std::runtime_error);
        break;
      case 1:
        EXPECT_THROW(datatools::ParsePlaces(c.source), std::runtime_error);
        break;
      case 2:
        EXPECT_THROW(datatools::ToCp866(c.source), std::runtime_error);
        break;
      case 4:
        EXPECT_THROW(datatools::ParseForecastTextSet(c.source), std::runtime_error);
        break;
      // Kind 3, the minor aspects, lands here.
      default:
        EXPECT_THROW(datatools::ParseMinorAspects(c.source), std::runtime_error);
        break;
    }
  }
}

TEST(DataTools, GlyphSourceRoundTripsThroughItsTextForm) {
  // Only record 1 is drawn, so record 0 is left to the encoder. In the pixels '.' is colour 0, '#'
  // is 15 and a hex digit is its own value, so 'a' gives 10.
  const auto sheet = datatools::ParseGlyphSource(Glyphs("glyph 1 Я\n#.a\n.9#\n"));
  ASSERT_EQ(sheet.glyphs.size(), 1u);
  EXPECT_EQ(sheet.glyphs[0].name, "Я");
  EXPECT_EQ(sheet.glyphs[0].pixels, (std::vector<std::uint8_t>{15, 0, 10, 0, 9, 15}));
  // Compares the pixels after writing the sheet out as text and parsing it again, so colours 9 and
  // 10 must survive as well as plain '#' and '.'.
  const auto again = datatools::ParseGlyphSource(datatools::FormatGlyphSource(sheet, "test"));
  EXPECT_EQ(again.glyphs[0].pixels, sheet.glyphs[0].pixels);
  // Record 0 is blank; each record is one 3x2 image block of 4 + 4·1·2 + 2 bytes.
  const std::string file = datatools::EncodeGlyphFile(sheet);
  ASSERT_EQ(file.size(), 2u * 14);
  // Skips the 4 header bytes of record 0 and takes its 4 planes of 2 one-byte rows, which must be
  // zero for a blank image.
  EXPECT_EQ(file.substr(4, 8), std::string(8, '\0'));
}

// The build's copy step: conf.dta and geo.dta only when missing, unless replaced
// on purpose (`fresh_data`).
TEST(DataTools, UserFilesSurviveARebuildAndFreshDataReplacesThem) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path root =
      fs::temp_directory_path() / ("astro-user-files-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "delivered");
  fs::create_directories(root / "data");
  datatools::WriteFile((root / "delivered/conf.dta").string(), "delivered conf");
  datatools::WriteFile((root / "delivered/geo.dta").string(), "delivered geo");
  // data starts with a geo.dta but no conf.dta, so the first run covers both a file to keep and a
  // file to supply.
  datatools::WriteFile((root / "data/geo.dta").string(), "user geo");
  // Runs the copy script in a separate CMake process and waits for it. A failed ASSERT leaves only
  // this lambda, and the test goes on after the call.
  auto run = [&](bool replace) {
    // The -DFILES argument is quoted because the shell would end the command at its semicolon. The
    // definitions stand before -P, as CMake needs them there for a script.
    const std::string command =
        std::string("\"") + ASTRO_CMAKE_COMMAND + "\" -DFROM=" + (root / "delivered").string() +
        " -DTO=" + (root / "data").string() + " \"-DFILES=conf.dta;geo.dta\"" +
        (replace ? " -DREPLACE=ON" : "") + " -P " + ASTRO_COPY_USER_FILES + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  run(false);
  EXPECT_EQ(datatools::ReadFile((root / "data/conf.dta").string()), "delivered conf");
  EXPECT_EQ(datatools::ReadFile((root / "data/geo.dta").string()), "user geo");
  // conf.dta now differs from the delivered one, so the next run shows whether a file that an
  // earlier run supplied is left alone too.
  datatools::WriteFile((root / "data/conf.dta").string(), "user conf");
  run(false);
  EXPECT_EQ(datatools::ReadFile((root / "data/conf.dta").string()), "user conf");
  // With REPLACE on, both files go back to the delivered contents, though both exist and hold the
  // user's text.
  run(true);
  EXPECT_EQ(datatools::ReadFile((root / "data/conf.dta").string()), "delivered conf");
  EXPECT_EQ(datatools::ReadFile((root / "data/geo.dta").string()), "delivered geo");
  fs::remove_all(root);
}

}  // namespace
