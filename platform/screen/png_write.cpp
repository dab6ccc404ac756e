// The framebuffer as an 8-bit indexed PNG with the 16 colours shown on screen, at
// its own size or enlarged by whole pixels.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/vector_picture.h"

namespace gfx {
namespace {

// Kept free of objects with destructors: libpng reports errors by longjmp.
// Each pixel becomes a square of scale x scale pixels.
bool WritePngFile(std::FILE* file, bool printable, int scale, std::vector<std::uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng's default error handler jumps back here, so every later libpng call that fails ends in
  // this branch. It must come before those calls. Both structs are freed here, while the file
  // stays open for WritePicture to close and remove.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(kScreenWidth * scale),
               static_cast<png_uint_32>(kScreenHeight * scale), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = printable ? PrintablePaletteRgb(i) : PaletteRgb(i);
    palette[i].red = static_cast<png_byte>(rgb >> 16);
    palette[i].green = static_cast<png_byte>(rgb >> 8);
    palette[i].blue = static_cast<png_byte>(rgb);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const std::uint8_t* pixels = Framebuffer();
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* line = pixels + y * kScreenWidth;
    // The bytes stored are palette indexes, not colours. With scale 3, output columns 0 to 2 read
    // pixel 0 and columns 3 to 5 read pixel 1.
    for (int x = 0; x < kScreenWidth * scale; ++x)
      row[static_cast<std::size_t>(x)] = line[x / scale];
    // Repeating the finished row makes up the kScreenHeight * scale rows announced in the header;
    // libpng expects exactly that many before png_write_end.
    for (int copy = 0; copy < scale; ++copy) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePicture(const std::string& path, bool printable, int scale) {
  if (scale < 1 || scale > kLargestPngScale) return false;
  // The row is allocated here, after the scale is checked and before the file is opened, so that
  // WritePngFile holds no destructor for a longjmp to skip.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(kScreenWidth) * scale);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WritePngFile(file, printable, scale, row);
  // Closing flushes buffered data, so a full disk may show up only now. The file is closed even
  // after a failed write, and a partial picture is then removed.
  const bool closed = std::fclose(file) == 0;
  if (!(written && closed)) std::remove(path.c_str());
  return written && closed;
}

}  // namespace

bool WritePng(const std::string& path) {
  return WritePicture(path, false, 1);
}

bool WriteScaledPng(const std::string& path, bool printable, int scale) {
  return WritePicture(path, printable, scale);
}

}  // namespace gfx
