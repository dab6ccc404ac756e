// The assembled data directory against its readable sources: sizes and record
// layouts, settings read back as the chart program reads them, binary tables,
// glyph records, places and forecast texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tools/cp866_text.h"
#include "data/tools/forecast_texts.h"
#include "data/tools/glyph_source.h"
#include "data/tools/label_font.h"
#include "data/tools/places_table.h"
#include "data/tools/settings_table.h"
#include "formats/field_reader.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/image_block.h"
#include "platform/real48.h"
#include "platform/screen/draw_internal.h"

namespace {

namespace fs = std::filesystem;
using datatools::ReadFile;

const std::string kData = ASTRO_DATA_DIR;
const std::string kSources = ASTRO_DATA_SOURCES;

// conf.dta and geo.dta in build/data are the user's; the delivered ones are checked.
const std::string kDelivered = ASTRO_DELIVERED_DIR;
bool IsUsers(const std::string& name) {
  return name == "conf.dta" || name == "geo.dta";
}
std::string Data(const std::string& name) {
  return (IsUsers(name) ? kDelivered : kData) + "/" + name;
}
std::string Source(const std::string& name) {
  return kSources + "/" + name;
}

// Every file the two programs open, with its exact size in bytes (0: any size,
// checked as CP866 text with CR LF line ends and the given line count).
struct FileCase {
  const char* name;
  std::size_t bytes;
  int lines;
};
const FileCase kFiles[] = {
    {"planet.grf", 24 * 166, 0},
    {"rus.grf", 33 * 86, 0},
    {"sign.grf", 13 * 166, 0},
    {"rome.grf", 12 * 126, 0},
    {"aspm.grf", 7 * 110, 0},
    {"aspj.grf", 60 * 226, 0},
    {"aspm.dta", 360, 0},
    {"orbm.dta", 360, 0},
    {"conf0.dta", 0, 6},
    {"conf.dta", 0, 6},
    {"pl.txt", 0, 31},
    {"signz.txt", 0, 12},
    {"st.dta", 0, 1},
    {"hsystem.dta", 0, 1},
    {"NPH.DTA", 0, 16},
    {"org1.dta", 0, 17},
    {"orgd.dta", 0, 31},
    {"geo.dta", 0, 3 * 49},
};

TEST(DataDirectory, EveryFileHasItsSizeOrLineLayout) {
  for (const auto& c : kFiles) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fs::exists(Data(c.name)));
    const std::string bytes = ReadFile(Data(c.name));
    if (c.bytes) {
      EXPECT_EQ(bytes.size(), c.bytes);
      continue;
    }
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == '\n') {
        ++lines;
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
      }
      // CP866 Russian letters only: no box-drawing codes, which is where the lead
      // bytes of UTF-8 Cyrillic would land.
      EXPECT_FALSE(b >= 0xB0 && b <= 0xDF) << "byte " << i;
      EXPECT_FALSE(b < 0x20 && b != '\r' && b != '\n') << "byte " << i;
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(bytes.back(), '\n');
  }
}

// The programs open their files by bare name in the current directory.
class InDataDirectory {
 public:
  explicit InDataDirectory(const std::string& name) : saved_(fs::current_path()) {
    fs::current_path(fs::path(Data(name)).parent_path());
  }
  ~InDataDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

// Reads a settings file number by number as the chart program does.
chart::ChartSettings ReadSettings(const std::string& name) {
  InDataDirectory here(name);
  dos::TextFile f;
  dos::OpenRead(f, name);
  chart::ChartSettings s;
  for (auto& v : s.showFlag) v = static_cast<int>(dos::ReadInteger(f));
  for (auto& v : s.objectOrb) v = dos::ReadReal(f);
  for (auto& v : s.majorAngle) v = dos::ReadReal(f);
  for (auto& v : s.minorAngle) v = dos::ReadReal(f);
  for (auto& v : s.aspectOrb) v = dos::ReadReal(f);
  s.commonMinorOrb = dos::ReadReal(f);
  s.majorOn = static_cast<int>(dos::ReadInteger(f));
  s.wheelDirection = static_cast<int>(dos::ReadInteger(f));
  dos::SkipLine(f);
  EXPECT_TRUE(dos::Eof(f));
  dos::Close(f);
  return s;
}

datatools::MinorAspectTable Minors() {
  return datatools::ParseMinorAspects(ReadFile(Source("tables/minor_angles.tsv")));
}

TEST(DataDirectory, SettingsFilesReadBackToTheFactoryTable) {
  const auto minors = Minors();
  const auto expected =
      datatools::ParseFactorySettings(ReadFile(Source("tables/settings.tsv")), minors);
  for (const auto* name : {"conf0.dta", "conf.dta"}) {
    SCOPED_TRACE(name);
    const auto s = ReadSettings(name);
    EXPECT_EQ(s.showFlag, expected.showFlag);
    // The file holds orbs with 1 decimal, major angles as integers, minor angles
    // with 3; the factory values are written exactly at those precisions.
    EXPECT_EQ(s.objectOrb, expected.objectOrb);
    EXPECT_EQ(s.majorAngle, expected.majorAngle);
    EXPECT_EQ(s.minorAngle, expected.minorAngle);
    EXPECT_EQ(s.aspectOrb, expected.aspectOrb);
    EXPECT_EQ(s.commonMinorOrb, expected.commonMinorOrb);
    EXPECT_EQ(s.majorOn, 1);
    EXPECT_EQ(s.wheelDirection, -1);
  }
  // Six lines of fixed-width numbers, the same in both files.
  const std::string conf0 = ReadFile(Data("conf0.dta"));
  EXPECT_EQ(ReadFile(Data("conf.dta")), conf0);
  const auto lines = datatools::SplitLines(conf0);
  ASSERT_EQ(lines.size(), 6u);
  const std::size_t widths[] = {24 * 2, 17 * 5, 7 * 5, 60 * 9, 65 * 5, 5 + 2 + 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i].size(), widths[i]) << "line " << i + 1;
  EXPECT_EQ(lines[2], "    0   30   60  -90  120 -150 -180");
  EXPECT_EQ(lines[5], "  0.0 1 -1");
  // The customary factory view.
  EXPECT_EQ(expected.majorAngle, (std::array<double, 7>{0, 30, 60, -90, 120, -150, -180}));
  for (int p = 2; p < 60; ++p) EXPECT_EQ(std::fabs(expected.minorAngle[p]), 1.0) << p;
  for (int u = 0; u <= 16; ++u) EXPECT_EQ(expected.showFlag[u], 1) << u;
}

TEST(DataDirectory, MinorAspectTablesDecodeToTheSourceAngles) {
  const auto minors = Minors();
  const std::string angles = ReadFile(Data("aspm.dta"));
  const std::string orbs = ReadFile(Data("orbm.dta"));
  ASSERT_EQ(angles.size(), 360u);
  for (int p = 0; p < 60; ++p) {
    SCOPED_TRACE(p);
    const auto* a = reinterpret_cast<const std::uint8_t*>(angles.data()) + 6 * p;
    const auto* o = reinterpret_cast<const std::uint8_t*>(orbs.data()) + 6 * p;
    // A 6-byte real keeps 39 fraction bits: relative error below 2^-39.
    EXPECT_NEAR(dos::DecodeReal48(a), minors[p].angle, 1e-9);
    EXPECT_NEAR(dos::DecodeReal48(o), minors[p].orb, 1e-11);
  }
  EXPECT_EQ(minors[0].angle, 0);
  EXPECT_EQ(minors[1].angle, 0);
  EXPECT_NEAR(minors[2].angle, 36, 1e-12);
  EXPECT_NEAR(minors[11].angle, 360.0 / 7, 1e-12);
  // Every used minor aspect is a distinct angle, none of them a major one.
  for (int p = 2; p < 60; ++p) {
    EXPECT_GT(minors[p].angle, 0);
    EXPECT_LE(minors[p].angle, 180);
    for (double major : {0, 30, 60, 90, 120, 150, 180})
      EXPECT_GT(std::fabs(minors[p].angle - major), 1e-6);
    for (int q = 2; q < p; ++q) EXPECT_GT(std::fabs(minors[p].angle - minors[q].angle), 1e-6) << q;
  }
}

struct GlyphCase {
  const char* name;
  int width, height, records;
  std::vector<int> drawn;  // records that must not be blank
};

TEST(DataDirectory, GlyphRecordsDecodeToTheSourceBitmaps) {
  const GlyphCase cases[] = {
      {"planet", 14, 20, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17}},
      {"rus", 11, 10, 33, {}},
      {"sign", 14, 20, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"rome", 17, 10, 12, {}},
      {"aspm", 15, 13, 7, {}},
      {"aspj", 34, 11, 60, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sheet =
        datatools::ParseGlyphSource(ReadFile(Source("glyphs/" + std::string(c.name) + ".txt")));
    ASSERT_EQ(sheet.width, c.width);
    ASSERT_EQ(sheet.height, c.height);
    ASSERT_EQ(sheet.records, c.records);
    const std::string file = ReadFile(Data(std::string(c.name) + ".grf"));
    const std::size_t size = gfx::ImageBytes(c.width, c.height);
    ASSERT_EQ(file.size(), size * c.records);
    const auto pixels = datatools::RecordPixels(sheet);
    for (int r = 0; r < c.records; ++r) {
      const auto* image = reinterpret_cast<const std::uint8_t*>(file.data()) + size * r;
      ASSERT_EQ(gfx::ImageWidth(image), c.width);
      ASSERT_EQ(gfx::ImageHeight(image), c.height);
      bool blank = true;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const int colour = gfx::ImagePixel(image, x, y);
          ASSERT_EQ(colour, pixels[r][static_cast<std::size_t>(y) * c.width + x])
              << "record " << r << " at " << x << "," << y;
          if (colour) blank = false;
        }
      }
      const bool mustDraw = c.drawn.empty()
                                ? (std::string(c.name) != "aspj" || r >= 2)
                                : std::find(c.drawn.begin(), c.drawn.end(), r) != c.drawn.end();
      EXPECT_EQ(blank, !mustDraw) << "record " << r;
    }
  }
}

// aspj.txt is made by `datatool aspj-source` from the label font and the minor
// aspect table: a changed label, font or generator must be followed by the file.
TEST(DataSources, MinorAspectLabelsAreWhatTheirGeneratorMakes) {
  const auto font = datatools::ParseGlyphSource(ReadFile(Source("glyphs/label_font.txt")));
  const auto minors = datatools::ParseMinorAspects(ReadFile(Source("tables/minor_angles.tsv")));
  EXPECT_EQ(datatools::FormatGlyphSource(datatools::LabelSheet(font, minors),
                                         datatools::kLabelSheetComment),
            ReadFile(Source("glyphs/aspj.txt")));
}

// The text font is CP866: each glyph is named by the character its code stands for,
// but for the codes the header of the source explains; the graphics layer's table
// is the source, bit 7 the leftmost pixel.
TEST(TextFont, EveryCodeDrawsItsCp866CharacterAndTheTableIsTheSource) {
  const auto sheet = datatools::ParseGlyphSource(ReadFile(Source("glyphs/font8x8.txt")));
  ASSERT_EQ(sheet.width, 8);
  ASSERT_EQ(sheet.height, 8);
  ASSERT_EQ(sheet.records, 256);
  ASSERT_EQ(sheet.glyphs.size(), 256u);
  for (const auto& glyph : sheet.glyphs) {
    const int code = glyph.index;
    SCOPED_TRACE(code);
    std::string expected;
    if (code < 0x20 || code == 0x7F) {
      char name[16];
      std::snprintf(name, sizeof name, "control-%02X", code);
      expected = name;
    } else if (code == 0x20) {
      expected = "space";
    } else if (code == 0xFF) {
      expected = "no-break-space";
    } else if (code == 0xF1) {
      expected = "±";  // the settings screen's key; ё is drawn from rus.grf
    } else {
      expected = dos::Cp866ToUtf8(std::string(1, static_cast<char>(code)));
    }
    EXPECT_EQ(glyph.name, expected);
  }
  const auto pixels = datatools::RecordPixels(sheet);
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < 8; ++row) {
      unsigned bits = 0;
      for (int column = 0; column < 8; ++column) {
        if (pixels[static_cast<std::size_t>(code)][static_cast<std::size_t>(row * 8 + column)])
          bits |= 0x80u >> column;
      }
      ASSERT_EQ(gfx::detail::kFont8x8[code][row], bits) << code << " row " << row;
    }
  }
  // Drawn letters, not blanks, where the screens need them.
  for (const int code : {0x41, 0x30, 0x80, 0x9F, 0xA0, 0xEF, 0xF0, 0xF1, 0xF8}) {
    const auto& p = pixels[static_cast<std::size_t>(code)];
    EXPECT_NE(std::count(p.begin(), p.end(), 0), 64) << code;
  }
}

TEST(DataDirectory, PlaceFileHoldsTheChartPlacesInTheAppendedLayout) {
  const std::string geo = ReadFile(Data("geo.dta"));
  // The layout that the chart program itself appends.
  EXPECT_EQ(geo.substr(0, 30), dos::Utf8ToCp866("МОСКВА") + "\r\n  37.37  55.45\r\n  37\r\n");
  EXPECT_NE(geo.find(dos::Utf8ToCp866("\r\nЛОНДОН\r\n  -0.07  51.30\r\n   0\r\n")),
            std::string::npos);
  // The birth place and the residence of the sample chart are both there and differ.
  const auto org1 = datatools::SplitLines(ReadFile(Data("org1.dta")));
  EXPECT_NE(org1[2], org1[12]);
  for (const auto& place : {org1[2], org1[12]}) {
    EXPECT_NE(("\r\n" + geo).find("\r\n" + place + "\r\n"), std::string::npos) << place;
  }
  // Read back with the chart program's reader: name, then three numbers.
  InDataDirectory here("geo.dta");
  dos::TextFile f;
  dos::OpenRead(f, "geo.dta");
  const auto places = datatools::ParsePlaces(ReadFile(Source("tables/places.tsv")));
  for (const auto& p : places) {
    EXPECT_EQ(dos::ReadLine(f), dos::Utf8ToCp866(p.name));
    EXPECT_DOUBLE_EQ(dos::ReadReal(f), p.longitude);
    EXPECT_DOUBLE_EQ(dos::ReadReal(f), p.latitude);
    // The chart program's rounding: halves to the even degree (28.50 gives 28).
    EXPECT_EQ(dos::ReadReal(f), std::nearbyint(p.longitude));
    dos::SkipLine(f);
  }
  EXPECT_TRUE(dos::Eof(f));
  dos::Close(f);
}

// The sentences of a text: each runs to a '.', '!' or '?' followed by a blank or the end.
std::vector<std::string> Sentences(const std::string& text) {
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool stop = text[i] == '.' || text[i] == '!' || text[i] == '?';
    if (stop && (i + 1 == text.size() || text[i + 1] == ' ')) {
      sentences.push_back(text.substr(start, i + 1 - start));
      start = i + 2;
    }
  }
  if (start < text.size()) sentences.push_back(text.substr(start));
  return sentences;
}

// The written texts, over their sources: every pair and mark of both sets has one
// text, none is empty or repeats another of either set, each is plain CP866 and no
// longer than the forecast reads of a field (255 characters). Within a set no
// sentence stands in two texts, so that no two read alike.
TEST(ForecastTextSources, EveryTextIsWrittenOnceAndFitsTheReader) {
  std::set<std::string> texts;
  std::set<std::string> keys;
  for (const char* name : {"texts/forecast_hh.tsv", "texts/forecast_hhb.tsv"}) {
    SCOPED_TRACE(name);
    std::map<std::string, std::string> sentences;  // sentence -> the row it stands in
    for (const auto& row : datatools::TableLines(ReadFile(Source(name)))) {
      const auto cells = datatools::SplitTabs(row);
      ASSERT_EQ(cells.size(), 4u) << row;
      EXPECT_TRUE(
          keys.insert(std::string(name) + " " + cells[0] + " " + cells[1] + " " + cells[2]).second)
          << row;
      const std::string& text = cells[3];
      EXPECT_FALSE(text.empty()) << row;
      EXPECT_TRUE(texts.insert(text).second) << "repeated: " << row;
      const std::string cp866 = dos::Utf8ToCp866(text);
      EXPECT_EQ(dos::Cp866ToUtf8(cp866), text) << "not CP866: " << row;
      EXPECT_LE(cp866.size(), 255u) << row;
      EXPECT_EQ(cp866.find('"'), std::string::npos) << row;
      for (const auto& sentence : Sentences(text)) {
        const auto [at, added] = sentences.emplace(sentence, row);
        EXPECT_TRUE(added) << "'" << sentence << "' stands in\n" << at->second << "\nand\n" << row;
      }
    }
    EXPECT_NO_THROW(datatools::ParseForecastTextSet(ReadFile(Source(name))));
  }
  EXPECT_EQ(texts.size(), 576u);
  EXPECT_EQ(keys.size(), 576u);
}

// Each text file holds its source text, read back by the forecast's own field reader
// as one whole field with its commas.
TEST(DataDirectory, ForecastTextsCoverEveryHousePairAndMark) {
  for (const auto& [directory, source] :
       {std::pair{"HH", "texts/forecast_hh.tsv"}, std::pair{"HHB", "texts/forecast_hhb.tsv"}}) {
    SCOPED_TRACE(directory);
    const auto set = datatools::ParseForecastTextSet(ReadFile(Source(source)));
    InDataDirectory here(directory);
    for (int p = 1; p <= 12; ++p) {
      for (int n = 1; n <= 12; ++n) {
        for (int m = 0; m < 2; ++m) {
          const std::string name = std::string(directory) + "/" + datatools::TextFileName(p, n, m);
          ASSERT_TRUE(fs::exists(Data(name))) << name;
          dos::TextFile f;
          dos::OpenRead(f, name);
          EXPECT_EQ(forecast::ReadTextField(f), dos::Utf8ToCp866(set.texts[p][n][m])) << name;
          EXPECT_TRUE(forecast::AtEnd(f)) << name;
          dos::Close(f);
        }
      }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Data(directory)), fs::directory_iterator()),
              288);
  }
  EXPECT_EQ(datatools::TextFileName(5, 4, 0), "h540.TXT");
  EXPECT_EQ(datatools::TextFileName(10, 8, 1), "hx81.TXT");
  EXPECT_EQ(datatools::TextFileName(12, 11, 1), "hzy1.TXT");
}

}  // namespace
