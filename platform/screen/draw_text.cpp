// Text in the default 8x8 font: horizontal, size 1, anchored at the top left.
#include <algorithm>
#include <string_view>

#include "platform/graphics.h"
#include "platform/screen/draw_internal.h"

namespace gfx {
namespace {

constexpr int kCharSize = 8;

// Set pixels of a glyph take the drawing colour, clear ones leave the screen as it
// is. With clipping on, a character that does not fit wholly inside the viewport
// is left out whole, so that no half letter is drawn at a viewport edge.
void DrawTextAbsolute(int x, int y, std::string_view text) {
  const detail::DrawState& s = detail::State();
  const detail::ClipRect screen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  const detail::ClipRect view = detail::ViewportArea();
  const int width = kCharSize * static_cast<int>(text.size());
  const detail::AreaCopy before =
      detail::CopyArea({std::max(x, 0), std::max(y, 0), std::min(x + width - 1, kScreenWidth - 1),
                        std::min(y + kCharSize - 1, kScreenHeight - 1)});
  for (const char ch : text) {
    const bool fits = x >= view.x1 && x + kCharSize - 1 <= view.x2 && y >= view.y1 &&
                      y + kCharSize - 1 <= view.y2;
    if (!s.clip || fits) {
      const std::uint8_t* glyph = detail::kFont8x8[static_cast<unsigned char>(ch)];
      for (int row = 0; row < kCharSize; ++row) {
        for (int col = 0; col < kCharSize; ++col) {
          if (glyph[row] & (0x80 >> col)) detail::PlotAbsolute(screen, x + col, y + row, s.colour);
        }
      }
    }
    x += kCharSize;
  }
  detail::RecordChanges(before);
}

}  // namespace

void OutTextXY(int x, int y, std::string_view text) {
  const detail::DrawState& s = detail::State();
  DrawTextAbsolute(s.viewX1 + x, s.viewY1 + y, text);
}

void OutText(std::string_view text) {
  detail::DrawState& s = detail::State();
  OutTextXY(s.posX, s.posY, text);
  s.posX += kCharSize * static_cast<int>(text.size());
}

}  // namespace gfx
