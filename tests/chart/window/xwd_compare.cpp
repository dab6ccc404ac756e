// Compares a window captured by xwd with a PNG picture pixel for pixel.
//   xwd_compare <window.xwd> <picture.png> [--change X Y]
// Exit status 0 when every pixel has the same colour, 1 when they differ (the
// number of differing pixels and the first of them are reported), 2 when a file
// cannot be read. --change alters pixel (X, Y) of the picture first, which shows
// that a difference of one pixel is seen.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Both readers fill this one form, so the comparison needs to know neither file format. rgb holds
// width * height entries, with pixel (x, y) at y * width + x.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
};

// Takes the first byte as the highest, whatever the host's own byte order: 00 00 00 07 gives 7.
// The cast keeps a byte of 0x80 or more from spreading its sign over the higher bits. The caller
// makes sure that at + 3 lies inside the string.
std::uint32_t Card32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Counts the zero bits below the lowest set bit: 0xFF00 gives 8. A zero mask gives 0; without that
// test the loop would never end.
int Shift(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
  return shift;
}

// A ZPixmap window dump of 24 or 32 bits per pixel with 8-bit colour masks.
bool ReadXwd(const char* path, Picture& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The 25 header words read next take 4 bytes each, hence 100. The comma expression stores the
  // message and returns false.
  if (file.size() < 100) return error = "too short for a window dump", false;
  std::uint32_t h[25];
  for (std::size_t i = 0; i < 25; ++i) h[i] = Card32(file, 4 * i);
  const std::uint32_t headerSize = h[0], version = h[1], format = h[2], width = h[4], height = h[5],
                      byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12], redMask = h[14],
                      greenMask = h[15], blueMask = h[16], colours = h[19];
  if (version != 7 || format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    return error = "not a 24/32-bit ZPixmap window dump", false;
  }
  // The pixels follow the header and the colour table, whose entries take 12 bytes each: a header
  // of 104 bytes with 256 colours puts them at 3176.
  const std::size_t start = headerSize + 12u * colours;
  if (file.size() < start + static_cast<std::size_t>(bytesPerLine) * height) {
    return error = "the pixels are cut short", false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgb.assign(static_cast<std::size_t>(width) * height, 0);
  const std::size_t bytes = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by bytesPerLine, not width * bytes, since a row may end in padding.
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * bytes;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytes; ++i) {
        const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + i]));
        // Byte order 0 puts the lowest byte first, so 33 22 11 00 gives 0x00112233; otherwise the
        // first byte is the highest.
        pixel |= byteOrder == 0 ? b << (8 * i) : b << (8 * (bytes - 1 - i));
      }
      // The masks decide where each channel lies, so any channel order of the display ends up as
      // 0xRRGGBB: green mask 0xFF00 takes 0x22 out of 0x112233.
      const std::uint32_t r = (pixel & redMask) >> Shift(redMask);
      const std::uint32_t g = (pixel & greenMask) >> Shift(greenMask);
      const std::uint32_t b = (pixel & blueMask) >> Shift(blueMask);
      out.rgb[static_cast<std::size_t>(y) * width + x] = r << 16 | g << 8 | b;
    }
  }
  return true;
}

bool ReadPng(const char* path, Picture& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return error = image.message, false;
  // Set after the header is read and before the size is computed: it asks libpng for three bytes
  // per pixel whatever the file stores, and PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which the index 3 * i below relies on.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    return error = image.message, false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
  for (std::size_t i = 0; i < out.rgb.size(); ++i) {
    out.rgb[i] =
        static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 6 && std::string(argv[3]) == "--change")) {
    std::fprintf(stderr, "usage: xwd_compare <window.xwd> <picture.png> [--change X Y]\n");
    return 2;
  }
  Picture window, picture;
  std::string error;
  if (!ReadXwd(argv[1], window, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 2;
  }
  if (!ReadPng(argv[2], picture, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
    return 2;
  }
  if (argc == 6) {
    const int x = std::atoi(argv[4]);
    const int y = std::atoi(argv[5]);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 2;
    // Flipping the top bit of each channel changes the pixel whatever its colour was: 0x000000
    // becomes 0x808080.
    picture.rgb[static_cast<std::size_t>(y) * picture.width + x] ^= 0x808080;
  }
  // The loop below uses one index for both pictures, so equal sizes must be settled first.
  if (window.width != picture.width || window.height != picture.height) {
    std::printf("sizes differ: window %dx%d, picture %dx%d\n", window.width, window.height,
                picture.width, picture.height);
    return 1;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * window.width + x;
      if (window.rgb[i] == picture.rgb[i]) continue;
      // Only the first mismatch still finds the count at 0. The scan goes row by row, so it is the
      // topmost one, and the leftmost in its row.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return 0;
  const std::size_t i = static_cast<std::size_t>(firstY) * window.width + firstX;
  std::printf("%ld pixels differ; the first at (%d, %d): window #%06X, picture #%06X\n", differing,
              firstX, firstY, window.rgb[i], picture.rgb[i]);
  return 1;
}
