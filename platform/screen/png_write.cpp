// The framebuffer as an 8-bit indexed PNG with the 16 colours shown on screen.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/graphics.h"

namespace gfx {
namespace {

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool WritePngFile(std::FILE* file, bool printable) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in a libpng call below jumps back here with a nonzero result; both structs are freed,
  // and the file stays open for WritePicture to close.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = printable ? PrintablePaletteRgb(i) : PaletteRgb(i);
    // The colour is packed with red highest, and each cast keeps the low byte: 0x55AAFF gives
    // 0x55, 0xAA and 0xFF.
    palette[i].red = static_cast<png_byte>(rgb >> 16);
    palette[i].green = static_cast<png_byte>(rgb >> 8);
    palette[i].blue = static_cast<png_byte>(rgb);
  }
  // The palette must be set before png_write_info, which writes it out ahead of the pixel rows.
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const std::uint8_t* pixels = Framebuffer();
  for (int y = 0; y < kScreenHeight; ++y) {
    // Rows lie kScreenWidth bytes apart, one palette index per byte, matching the depth of 8 set
    // in the header.
    png_write_row(png, pixels + y * kScreenWidth);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePicture(const std::string& path, bool printable) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WritePngFile(file, printable);
  // Closing flushes buffered bytes, so a full disk may show only here; the file is closed even
  // after a failed write.
  const bool closed = std::fclose(file) == 0;
  // A failure leaves no partial picture, but an older file at this path is lost too, since opening
  // emptied it.
  if (!(written && closed)) std::remove(path.c_str());
  return written && closed;
}

}  // namespace

bool WritePng(const std::string& path) {
  return WritePicture(path, false);
}

bool WritePrintablePng(const std::string& path) {
  return WritePicture(path, true);
}

}  // namespace gfx
