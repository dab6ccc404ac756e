#include "formats/glyph_files.h"

#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/image_block.h"
#include "platform/runtime_error.h"

namespace chart {
namespace {

// The next record of a glyph file, checked: an image whose header promises more
// rows or columns than its record holds would be drawn from beyond it, so the file
// is refused as too short (run-time error 100) when it is loaded.
std::vector<std::uint8_t> ReadGlyphRecord(dos::RecordFile& f) {
  std::vector<std::uint8_t> image = dos::ReadRecord(f);
  if (!GlyphFitsItsRecord(image)) dos::RunError(dos::kDiskReadError, f.name);
  return image;
}

// Reads `count` records of a w x h glyph file; record r goes to images[first + r].
template <std::size_t N>
void ReadGlyphFile(std::string_view fileName, int width, int height, int count,
                   std::array<std::vector<std::uint8_t>, N>& images, std::size_t first) {
  dos::RecordFile f;
  dos::OpenRecords(f, fileName, gfx::ImageBytes(width, height));
  for (int r = 0; r < count; ++r) images[first + static_cast<std::size_t>(r)] = ReadGlyphRecord(f);
  dos::Close(f);
}

}  // namespace

bool GlyphFitsItsRecord(const std::vector<std::uint8_t>& record) {
  if (record.size() < 6) return false;
  return gfx::ImageBytes(gfx::ImageWidth(record.data()), gfx::ImageHeight(record.data())) <=
         record.size();
}

void LoadGlyphFiles(GlyphImages& g) {
  ReadGlyphFile("planet.grf", 14, 20, 24, g.planet, 0);
  ReadGlyphFile("rus.grf", 11, 10, 33, g.rus, 1);
  {
    // Records 1..12 are the signs from Aries (images 1..12); record 13 is image 0.
    dos::RecordFile f;
    dos::OpenRecords(f, "sign.grf", gfx::ImageBytes(14, 20));
    for (std::size_t s = 1; s <= 12; ++s) g.sign[s] = ReadGlyphRecord(f);
    g.sign[0] = ReadGlyphRecord(f);
    dos::Close(f);
  }
  ReadGlyphFile("rome.grf", 17, 10, 12, g.rome, 1);
  ReadGlyphFile("aspm.grf", 15, 13, 7, g.aspm, 0);
  ReadGlyphFile("aspj.grf", 34, 11, 60, g.aspj, 0);
}

}  // namespace chart
