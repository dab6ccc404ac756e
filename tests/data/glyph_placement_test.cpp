// The glyphs sit where the screens expect them: the chart draws a body glyph at
// its position less (7, 8), a sign less (7, 10), the settings screen an aspect
// symbol level with the text beside it, and the letters of rus.grf stand on the
// same rows as the 8x8 text drawn 2 pixels lower.
#include <gtest/gtest.h>

#include <string>

#include "data/tools/cp866_text.h"
#include "data/tools/glyph_source.h"

namespace {

struct Box {
  int left = 99, right = -1, top = 99, bottom = -1;
};

Box Bounds(const datatools::GlyphSheet& sheet, const datatools::Glyph& g) {
  Box b;
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      if (!g.pixels[static_cast<std::size_t>(y) * sheet.width + x]) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

datatools::GlyphSheet Sheet(const char* name) {
  return datatools::ParseGlyphSource(
      datatools::ReadFile(std::string(ASTRO_DATA_SOURCES) + "/glyphs/" + name + ".txt"));
}

// The centre of each drawn glyph's bounding box, within one pixel of the point
// the screen anchors it by; the emblem of the wheel centre has its own anchor.
TEST(GlyphPlacement, SymbolsAreCentredOnTheirAnchor) {
  struct Case {
    const char* file;
    double x, y;
  };
  const Case cases[] = {{"planet", 7, 8}, {"sign", 7, 10}, {"aspm", 7, 6}, {"rome", 8, 5}};
  for (const auto& c : cases) {
    const auto sheet = Sheet(c.file);
    for (const auto& g : sheet.glyphs) {
      SCOPED_TRACE(std::string(c.file) + " " + g.name);
      const Box b = Bounds(sheet, g);
      const bool emblem = std::string(c.file) == "planet" && g.index == 17;
      EXPECT_NEAR((b.left + b.right) / 2.0, emblem ? 6 : c.x, 1.0);
      EXPECT_NEAR((b.top + b.bottom) / 2.0, emblem ? 9 : c.y, 1.0);
    }
  }
}

TEST(GlyphPlacement, LettersStandOnTheTextRows) {
  const auto sheet = Sheet("rus");
  ASSERT_EQ(sheet.glyphs.size(), 33u);
  const std::string alphabet = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  for (std::size_t i = 0; i < sheet.glyphs.size(); ++i) {
    const auto& g = sheet.glyphs[i];
    SCOPED_TRACE(g.name);
    EXPECT_EQ(g.index, static_cast<int>(i));
    EXPECT_EQ(datatools::ToCp866(g.name), datatools::ToCp866(alphabet).substr(i, 1));
    // Capitals on rows 2..8 like the 8x8 text at y + 2; only Ё and Й reach above,
    // only Д, Ц and Щ below. At most 9 columns, so the 10-pixel pen keeps a gap.
    const Box b = Bounds(sheet, g);
    const bool accent = g.name == "Ё" || g.name == "Й";
    const bool descender = g.name == "Д" || g.name == "Ц" || g.name == "Щ";
    EXPECT_EQ(b.top, accent ? 0 : 2);
    EXPECT_EQ(b.bottom, descender ? 9 : 8);
    EXPECT_LE(b.right - b.left + 1, 9);
    EXPECT_LE(b.right, 9);
  }
}

}  // namespace
