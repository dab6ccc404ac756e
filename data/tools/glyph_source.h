// Glyph files from text bitmaps. A source holds a "size W H" line, a
// "records N" line, then for each drawn glyph a "glyph INDEX NAME" header and H
// rows of W pixels: '.' clear, '#' colour 15, a hex digit any other colour.
// Records without a glyph are written blank; '#' starts a comment line outside
// bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct Glyph {
  int index = 0;
  std::string name;                  // UTF-8, as in the source
  std::vector<std::uint8_t> pixels;  // row-major colour indexes, width * height
};

struct GlyphSheet {
  int width = 0;
  int height = 0;
  int records = 0;
  std::vector<Glyph> glyphs;  // in source order
};

// Throws std::runtime_error with the source line number on any malformed input.
GlyphSheet ParseGlyphSource(std::string_view text);

// The pixels of every record, blank where the source draws none.
std::vector<std::vector<std::uint8_t>> RecordPixels(const GlyphSheet& sheet);

// The glyph file: one image block per record, back to back.
std::string EncodeGlyphFile(const GlyphSheet& sheet);

// Writes a sheet back as source text (used to turn generated glyphs into sources).
std::string FormatGlyphSource(const GlyphSheet& sheet, std::string_view comment);

}  // namespace datatools
