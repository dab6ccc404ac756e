// Drawing of glyph images on the chart screen, always in OR mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/image_block.h"

namespace chart {

// An image slot that holds no complete image block draws nothing.
inline void PutGlyph(const std::vector<std::uint8_t>& image, int x, int y) {
  if (image.size() < 6) return;
  if (image.size() < gfx::ImageBytes(gfx::ImageWidth(image.data()), gfx::ImageHeight(image.data())))
    return;
  gfx::PutImage(x, y, image.data(), gfx::kOrPut);
}

template <std::size_t N>
void PutGlyph(const std::array<std::vector<std::uint8_t>, N>& images, int index, int x, int y) {
  if (index >= 0 && index < static_cast<int>(N)) PutGlyph(images[index], x, y);
}

}  // namespace chart
