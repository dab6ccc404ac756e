// Image blocks: size, capture and drawing with the five put modes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "platform/image_block.h"
#include "platform/screen/draw_internal.h"

namespace gfx {

// Captures screen rectangles as image blocks and draws them back. GetImage gathers pixels one at a
// time through GetPixel and has them encoded. PutImage clips a block to the drawing area, picks a
// combining function for the mode and lets PutRows run it over the visible pixels. A block begins
// with four bytes, followed by four bit planes for each row, one for each bit of the colour index.
// Corners are inclusive and may come in either order, so x from 10 to 3 is a width of 8.
unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  return static_cast<unsigned>(ImageBytes(width, height));
}

// Coordinates are relative to the viewport, but its edges do not limit the capture; pixels off the
// screen read as 0.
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
  // The whole block is copied without a length check, so the caller's buffer must have room for
  // all of it.
  std::copy(block.begin(), block.end(), image);
}

namespace {

// Draws the clipped part of an image with one put mode; the colour of each pixel is
// gathered from its bit in the four planes of its row.
template <class Combine>
void PutRows(const std::uint8_t* image, int left, int top, int colFirst, int colLast, int rowFirst,
             int rowLast, Combine combine) {
  // Rows of a plane are padded to whole bytes: a width of 10 takes 2 bytes, so the four planes of
  // a row take 8.
  const int rowBytes = (ImageWidth(image) + 7) / 8;
  std::uint8_t* pixels = detail::Pixels();
  for (int row = rowFirst; row <= rowLast; ++row) {
    const std::uint8_t* plane0 = image + 4 + static_cast<std::size_t>(row) * 4 * rowBytes;
    const std::uint8_t* plane1 = plane0 + rowBytes;
    const std::uint8_t* plane2 = plane1 + rowBytes;
    const std::uint8_t* plane3 = plane2 + rowBytes;
    std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(top + row) * kScreenWidth + left;
    for (int col = colFirst; col <= colLast; ++col) {
      const int byte = col >> 3;
      // The leftmost pixel is in the high bit: column 10 is byte 1, shift 5.
      const int shift = 7 - (col & 7);
      const auto source = static_cast<std::uint8_t>(
          ((plane0[byte] >> shift) & 1) | (((plane1[byte] >> shift) & 1) << 1) |
          (((plane2[byte] >> shift) & 1) << 2) | (((plane3[byte] >> shift) & 1) << 3));
      line[col] = combine(line[col], source);
    }
  }
}

}  // namespace

// Each pixel of the image is combined with the screen pixel under it; the image
// is clipped like every other drawing.
void PutImage(int x, int y, const std::uint8_t* image, int mode) {
  const detail::DrawState& s = detail::State();
  const detail::ClipRect area = detail::DrawArea();
  const int left = s.viewX1 + x;
  const int top = s.viewY1 + y;
  // The clip limits are in image columns and rows: with left at -5 and the area starting at 0,
  // drawing starts at column 5.
  const int colFirst = std::max(0, area.x1 - left);
  const int colLast = std::min(ImageWidth(image) - 1, area.x2 - left);
  const int rowFirst = std::max(0, area.y1 - top);
  const int rowLast = std::min(ImageHeight(image) - 1, area.y2 - top);
  if (colFirst > colLast || rowFirst > rowLast) return;
  // Has to be taken before the switch, as RecordChanges needs the old pixels.
  const detail::AreaCopy before =
      detail::CopyArea({left + colFirst, top + rowFirst, left + colLast, top + rowLast});
  using Byte = std::uint8_t;
  switch (mode) {
    // Drawing the same image twice at one place restores the screen: 5 ^ 3 is 6, and 6 ^ 3 is 5
    // again.
    case kXorPut:
      PutRows(image, left, top, colFirst, colLast, rowFirst, rowLast,
              [](Byte target, Byte source) { return static_cast<Byte>(target ^ source); });
      break;
    case kOrPut:
      PutRows(image, left, top, colFirst, colLast, rowFirst, rowLast,
              [](Byte target, Byte source) { return static_cast<Byte>(target | source); });
      break;
    case kAndPut:
      PutRows(image, left, top, colFirst, colLast, rowFirst, rowLast,
              [](Byte target, Byte source) { return static_cast<Byte>(target & source); });
      break;
    case kNotPut:
      // The mask keeps the inverted value a colour index: 5 becomes 10.
      PutRows(image, left, top, colFirst, colLast, rowFirst, rowLast,
              [](Byte, Byte source) { return static_cast<Byte>(~source & 15); });
      break;
    // Modes not listed above replace the screen pixel too.
    default:
      PutRows(image, left, top, colFirst, colLast, rowFirst, rowLast,
              [](Byte, Byte source) { return source; });
      break;
  }
  detail::RecordChanges(before);
}

}  // namespace gfx
