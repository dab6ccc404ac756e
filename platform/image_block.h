// The 16-colour image block of the graphics layer (the glyph-file format):
// 16-bit width-1, 16-bit height-1 (little-endian), then for each row the four bit
// planes (plane 0 = colour bit 0 first, plane 3 last), each ceil(w/8) bytes with the
// leftmost pixel in the high bit, then 2 bytes that are not part of the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

inline std::size_t ImageBytes(int width, int height) {
  return 4 + 4 * static_cast<std::size_t>((width + 7) / 8) * height + 2;
}

inline int ImageWidth(const std::uint8_t* image) {
  return (image[0] | (image[1] << 8)) + 1;
}
inline int ImageHeight(const std::uint8_t* image) {
  return (image[2] | (image[3] << 8)) + 1;
}

// Colour index (0..15) of pixel (x, y) of an image block.
inline int ImagePixel(const std::uint8_t* image, int x, int y) {
  const int rowBytes = (ImageWidth(image) + 7) / 8;
  const std::uint8_t* row = image + 4 + static_cast<std::size_t>(y) * 4 * rowBytes;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    if (row[plane * rowBytes + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

// Builds an image block from a row-major array of colour indexes.
inline std::vector<std::uint8_t> EncodeImage(int width, int height,
                                             const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> out(ImageBytes(width, height), 0);
  out[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  out[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  out[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  out[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  const int rowBytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + 4 + static_cast<std::size_t>(y) * 4 * rowBytes;
    for (int x = 0; x < width; ++x) {
      const int colour = pixels[static_cast<std::size_t>(y) * width + x];
      for (int plane = 0; plane < 4; ++plane) {
        std::uint8_t& cell = row[plane * rowBytes + x / 8];
        if (colour & (1 << plane)) cell = static_cast<std::uint8_t>(cell | (0x80 >> (x % 8)));
      }
    }
  }
  return out;
}

}  // namespace gfx
