// Image blocks: size, capture and drawing with the five put modes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "platform/image_block.h"
#include "platform/screen/draw_internal.h"

namespace gfx {

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  return static_cast<unsigned>(ImageBytes(width, height));
}

void GetImage(int x1, int y1, int x2, int y2, std::uint8_t* image) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(GetPixel(left + x, top + y));
    }
  }
  const std::vector<std::uint8_t> block = EncodeImage(width, height, pixels);
  std::copy(block.begin(), block.end(), image);
}

// Each pixel of the image is combined with the screen pixel under it; the image
// is clipped like every other drawing.
void PutImage(int x, int y, const std::uint8_t* image, int mode) {
  const detail::DrawState& s = detail::State();
  const detail::ClipRect area = detail::DrawArea();
  const int width = ImageWidth(image);
  const int height = ImageHeight(image);
  std::uint8_t* pixels = detail::Pixels();
  for (int row = 0; row < height; ++row) {
    const int ay = s.viewY1 + y + row;
    if (ay < area.y1 || ay > area.y2) continue;
    for (int col = 0; col < width; ++col) {
      const int ax = s.viewX1 + x + col;
      if (ax < area.x1 || ax > area.x2) continue;
      std::uint8_t& target = pixels[ay * kScreenWidth + ax];
      const auto source = static_cast<std::uint8_t>(ImagePixel(image, col, row));
      switch (mode) {
        case kXorPut:
          target = static_cast<std::uint8_t>(target ^ source);
          break;
        case kOrPut:
          target = static_cast<std::uint8_t>(target | source);
          break;
        case kAndPut:
          target = static_cast<std::uint8_t>(target & source);
          break;
        case kNotPut:
          target = static_cast<std::uint8_t>(~source & 15);
          break;
        default:
          target = source;
          break;
      }
    }
  }
}

}  // namespace gfx
