// The six glyph files of the chart program.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace chart {

// Glyph images as loaded from the six .grf files (image blocks, image_block.h);
// index = image number, unused indexes stay empty.
struct GlyphImages {
  std::array<std::vector<std::uint8_t>, 24> planet;
  std::array<std::vector<std::uint8_t>, 34> rus;   // 1..33
  std::array<std::vector<std::uint8_t>, 13> sign;  // 1..12 signs, 0 the 13th record
  std::array<std::vector<std::uint8_t>, 13> rome;  // 1..12
  std::array<std::vector<std::uint8_t>, 7> aspm;   // 0..6
  std::array<std::vector<std::uint8_t>, 60> aspj;  // 0..59
};

// True when the image header of a glyph record asks for no more bytes than the
// record holds.
bool GlyphFitsItsRecord(const std::vector<std::uint8_t>& record);

// planet.grf, rus.grf, sign.grf, rome.grf, aspm.grf, aspj.grf read record by record
// into `glyphs`; a missing or short file, or a record whose image header promises
// more than the record holds, ends the program with the run-time error report (2;
// 100 naming the file).
void LoadGlyphFiles(GlyphImages& glyphs);

}  // namespace chart
