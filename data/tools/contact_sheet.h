// A contact sheet of glyph images: every record enlarged, in a grid, for looking
// at the glyphs as the screen shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datatools {

// Decodes a glyph file into per-record pixels (colour indexes).
std::vector<std::vector<std::uint8_t>> DecodeGlyphFile(const std::string& bytes, int width,
                                                       int height);

// Writes the records as a PNG: `scale` screen pixels per glyph pixel, `columns`
// records per row, a grey frame around each box. Throws on failure.
void WriteContactSheet(const std::string& path,
                       const std::vector<std::vector<std::uint8_t>>& records, int width, int height,
                       int scale, int columns);

}  // namespace datatools
