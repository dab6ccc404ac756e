/*
 * Starts the graphics screen, works out the wheel centre and reads the glyph images. The centre
 * depends on the screen size the library reports, so graphics must be running first. Each file is
 * read in sequence with a record size computed from the image's width and height, so these numbers
 * and the record count must agree with the file.
 */
#include "chart/glyph_files.h"

#include <string_view>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/image_block.h"

namespace chart {
namespace {

constexpr auto kGraphicsError = dos::Cp866("графическая ошибка");

// Reads `count` records of a w x h glyph file; record r goes to images[first + r].
template <std::size_t N>
void ReadGlyphFile(std::string_view fileName, int width, int height, int count,
                   std::array<std::vector<std::uint8_t>, N>& images, std::size_t first) {
  dos::RecordFile f;
  dos::OpenRecords(f, fileName, gfx::ImageBytes(width, height));
  // With first = 1, as for rus.grf, record 0 goes to images[1] and image 0 is left as it was.
  for (int r = 0; r < count; ++r) images[first + static_cast<std::size_t>(r)] = dos::ReadRecord(f);
  dos::Close(f);
}

}  // namespace

bool StartGraphics() {
  const int code = gfx::InitGraph();
  if (code == gfx::kGrOk) return true;
  dos::WriteStdout(kGraphicsError.view());
  dos::WriteStdoutLine(gfx::GraphErrorMsg(code));
  gfx::CloseGraph();
  return false;
}

void SetWheelCentre(ChartState& state) {
  // A 640 x 480 screen gives 639 / 2 + 55 = 374 here and 479 / 2 = 239 below.
  state.centreX = gfx::GetMaxX() / 2 + 55;
  state.centreY = gfx::GetMaxY() / 2;
}

void LoadGlyphFiles(ChartState& state) {
  GlyphImages& g = state.glyphs;
  ReadGlyphFile("planet.grf", 14, 20, 24, g.planet, 0);
  ReadGlyphFile("rus.grf", 11, 10, 33, g.rus, 1);
  {
    // Records 1..12 are the signs from Aries (images 1..12); record 13 is image 0.
    dos::RecordFile f;
    dos::OpenRecords(f, "sign.grf", gfx::ImageBytes(14, 20));
    for (std::size_t s = 1; s <= 12; ++s) g.sign[s] = dos::ReadRecord(f);
    g.sign[0] = dos::ReadRecord(f);
    dos::Close(f);
  }
  ReadGlyphFile("rome.grf", 17, 10, 12, g.rome, 1);
  ReadGlyphFile("aspm.grf", 15, 13, 7, g.aspm, 0);
  ReadGlyphFile("aspj.grf", 34, 11, 60, g.aspj, 0);
}

}  // namespace chart
