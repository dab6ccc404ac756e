/*
 * Turns a glyph file into pixels and draws the records as one enlarged PNG sheet. DecodeGlyphFile
 * unpacks fixed-size images into one colour index per byte, row by row, which is the layout
 * WriteContactSheet reads back, so both need the same width and height. The sheet is first painted
 * in memory as 0xRRGGBB values and only then opened and encoded through libpng, whose errors come
 * back by a long jump and leave as exceptions.
 */
#include "data/tools/contact_sheet.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/image_block.h"

namespace datatools {

namespace {

// The default 16-colour palette.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr std::uint32_t kFrame = 0x404040;
constexpr std::uint32_t kGridLine = 0x181818;

}  // namespace

std::vector<std::vector<std::uint8_t>> DecodeGlyphFile(const std::string& bytes, int width,
                                                       int height) {
  const std::size_t size = gfx::ImageBytes(width, height);
  std::vector<std::vector<std::uint8_t>> records;
  // Only whole images are decoded: with a size of 32, a file of 100 bytes gives 3 records and the
  // last 4 bytes are ignored.
  for (std::size_t offset = 0; offset + size <= bytes.size(); offset += size) {
    const auto* image = reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        pixels[static_cast<std::size_t>(y) * width + x] =
            static_cast<std::uint8_t>(gfx::ImagePixel(image, x, y));
      }
    }
    records.push_back(std::move(pixels));
  }
  return records;
}

void WriteContactSheet(const std::string& path,
                       const std::vector<std::vector<std::uint8_t>>& records, int width, int height,
                       int scale, int columns) {
  const int count = static_cast<int>(records.size());
  // Rounds up so that a part-filled last row gets its space: 17 records in 16 columns give (17 +
  // 15) / 16 = 2 rows. The column count must not be zero.
  const int rows = (count + columns - 1) / columns;
  // The 4 extra pixels are a margin and a frame line on each side. For width 8 at scale 4 a cell
  // is 36 wide, with the frame at 1 and 34 and the glyph at 2..33.
  const int cellW = width * scale + 4;
  const int cellH = height * scale + 4;
  const int imageW = columns * cellW;
  const int imageH = rows * cellH;
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(imageW) * imageH, 0x202020);
  auto put = [&](int x, int y, std::uint32_t c) {
    rgb[static_cast<std::size_t>(y) * imageW + x] = c;
  };
  for (int r = 0; r < count; ++r) {
    const int ox = (r % columns) * cellW;
    const int oy = (r / columns) * cellH;
    for (int y = 0; y < cellH; ++y) {
      for (int x = 0; x < cellW; ++x) {
        const bool frame = x == 1 || y == 1 || x == cellW - 2 || y == cellH - 2;
        if (frame) put(ox + x, oy + y, kFrame);
      }
    }
    for (int y = 0; y < height * scale; ++y) {
      for (int x = 0; x < width * scale; ++x) {
        // Dividing by the scale repeats each glyph pixel: at scale 4, sheet columns 8..11 all read
        // glyph column 2.
        const int colour = records[r][static_cast<std::size_t>(y / scale) * width + x / scale];
        std::uint32_t c = kPalette[colour & 15];
        // Grid lines mark only pixels of index 0, and only from scale 4 up, where the line leaves
        // at least 3 of the pixel's rows and columns uncovered.
        if (colour == 0 && scale >= 4 && (x % scale == 0 || y % scale == 0)) c = kGridLine;
        put(ox + 2 + x, oy + 2 + y, c);
      }
    }
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later call jumps back to this setjmp with a non-zero result and so
  // enters this cleanup branch. The null tests stand first because png_jmpbuf needs a valid write
  // struct.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("PNG encoding failed: " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(imageW), static_cast<png_uint_32>(imageH), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(imageW) * 3);
  for (int y = 0; y < imageH; ++y) {
    for (int x = 0; x < imageW; ++x) {
      const std::uint32_t c = rgb[static_cast<std::size_t>(y) * imageW + x];
      // PNG wants red, green, blue in byte order, so 0xAA5500 is stored as AA, 55, 00.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(c >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(c & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

}  // namespace datatools
