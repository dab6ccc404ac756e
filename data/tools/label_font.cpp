/*
 * Draws the labels of the 60 minor aspects as glyphs, using a parsed glyph sheet as the font. For
 * each non-empty label the characters are trimmed and collected as a list of pixel columns, whose
 * length is the label's width. The list is then centred and copied into a row-major bitmap, with
 * the aspect's position as record number.
 */
#include "data/tools/label_font.h"

#include <stdexcept>

namespace datatools {

GlyphSheet LabelSheet(const GlyphSheet& font, const MinorAspectTable& minors) {
  GlyphSheet sheet{kLabelWidth, kLabelHeight, 60, {}};
  if (font.height + kLabelTop > kLabelHeight) throw std::runtime_error("label font too tall");
  const int top = kLabelTop;
  for (int p = 0; p < 60; ++p) {
    const std::string label = MinorAspectLabel(minors[p]);
    if (label.empty()) continue;
    // Columns of the label, left to right.
    std::vector<std::vector<std::uint8_t>> columns;
    for (char c : label) {
      const Glyph* g = nullptr;
      for (const auto& candidate : font.glyphs) {
        // The search runs on after a match, so the last glyph of that name would win.
        if (candidate.name == std::string(1, c)) g = &candidate;
      }
      if (!g) throw std::runtime_error(std::string("label font lacks '") + c + "'");
      auto blankColumn = [&](int x) {
        for (int y = 0; y < font.height; ++y) {
          if (g->pixels[static_cast<std::size_t>(y) * font.width + x]) return false;
        }
        return true;
      };
      // Both trims stop when one column is left, so a fully blank character still takes one
      // column.
      int first = 0, last = font.width - 1;
      while (first < last && blankColumn(first)) ++first;
      while (last > first && blankColumn(last)) --last;
      // One empty column separates a character from the one before it; none goes before the first.
      if (!columns.empty()) columns.emplace_back(font.height, 0);
      for (int x = first; x <= last; ++x) {
        std::vector<std::uint8_t> column(font.height);
        for (int y = 0; y < font.height; ++y) {
          column[y] = g->pixels[static_cast<std::size_t>(y) * font.width + x];
        }
        columns.push_back(std::move(column));
      }
    }
    const int width = static_cast<int>(columns.size());
    if (width > kLabelVisibleWidth) throw std::runtime_error("label too wide: " + label);
    Glyph glyph{p, label + " " + minors[p].name,
                std::vector<std::uint8_t>(static_cast<std::size_t>(kLabelWidth) * kLabelHeight)};
    // A label 15 columns wide starts at (29 - 15) / 2 = 7. The width check above keeps this from
    // going negative.
    const int left = (kLabelVisibleWidth - width) / 2;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < font.height; ++y) {
        glyph.pixels[static_cast<std::size_t>(top + y) * kLabelWidth + left + x] = columns[x][y];
      }
    }
    sheet.glyphs.push_back(std::move(glyph));
  }
  return sheet;
}

}  // namespace datatools
