// The headless back-end, the key script and the PNG output.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "platform/screen/tools/test_card.h"

namespace {

using namespace gfx;

TEST(HeadlessTest, StartUpCanFailWithAnyCode) {
  // The code given here is what the next InitGraph returns; setting kGrOk further down lets
  // start-up succeed again.
  HeadlessFailInit(kGrNotDetected);
  EXPECT_EQ(InitGraph(), kGrNotDetected);
  EXPECT_FALSE(GraphicsActive());
  EXPECT_EQ(GraphErrorMsg(kGrNotDetected), "Graphics hardware not detected");
  EXPECT_EQ(GraphErrorMsg(kGrFileNotFound), "Graphics device driver file not found");
  // A code without a text of its own falls back to one that shows the number.
  EXPECT_EQ(GraphErrorMsg(-99), "Graphics error (-99)");
  HeadlessFailInit(kGrOk);
  EXPECT_EQ(InitGraph(), kGrOk);
  EXPECT_TRUE(GraphicsActive());
  CloseGraph();
  EXPECT_FALSE(GraphicsActive());
}

TEST(HeadlessTest, DelayOnlyAddsUp) {
  HeadlessResetDelay();
  Delay(500);
  Delay(500);
  // A negative delay adds nothing, so the total stays at 500 + 500 = 1000.
  Delay(-5);
  EXPECT_EQ(HeadlessDelayTotal(), 1000);
  HeadlessResetDelay();
  EXPECT_EQ(HeadlessDelayTotal(), 0);
}

TEST(KeyScriptTest, KeysComeInOrderThenTheScriptIsExhausted) {
  // The script is shared state, so it is cleared first; leftover keys would upset the count below.
  kbd::ScriptClear();
  EXPECT_FALSE(kbd::KeyPressed());
  kbd::ScriptText("L\xA4");  // Latin L, Cyrillic д
  kbd::ScriptExtended(kbd::kUp);
  kbd::ScriptKeys({kbd::kEnter, kbd::kEsc});
  // Two text bytes, the extended key as 0 then 72, and two plain keys make six codes.
  EXPECT_EQ(kbd::ScriptRemaining(), 6);
  EXPECT_TRUE(kbd::KeyPressed());
  const int expected[] = {'L', 0xA4, 0, 72, 13, 27};
  for (const int code : expected) EXPECT_EQ(kbd::ReadKey(), code);
  EXPECT_FALSE(kbd::KeyPressed());
  EXPECT_THROW(kbd::ReadKey(), kbd::ScriptExhausted);
  kbd::ScriptKeys({1, 2});
  kbd::ScriptClear();
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
}

// Reads an 8-bit palette PNG back: size, palette and pixels.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> pixels;
};

// Works in two steps: begin reads the header for the size, finish decodes the pixels. Returns
// false if either fails, when out may be partly filled. Palette entries are appended, so pass a
// fresh PngPicture.
bool ReadPalettePng(const std::string& path, PngPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Must be set before the size macros, which depend on it: with a colour map each pixel is a
  // one-byte index, not three RGB bytes.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, colormap.data())) return false;
  for (std::size_t i = 0; i + 2 < colormap.size(); i += 3) {
    out.palette.push_back((std::uint32_t{colormap[i]} << 16) |
                          (std::uint32_t{colormap[i + 1]} << 8) | colormap[i + 2]);
  }
  return true;
}

TEST(PngTest, WritesTheScreenAndReadsBack) {
  HeadlessFailInit(kGrOk);
  ASSERT_EQ(InitGraph(), kGrOk);
  SetFillStyle(kSolidFill, kLightMagenta);
  Bar(10, 20, 19, 29);
  PutPixel(639, 479, kCyan);
  ASSERT_TRUE(WritePng("png_test.png"));
  PngPicture picture;
  ASSERT_TRUE(ReadPalettePng("png_test.png", picture));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  // Looks colours up through the palette, so the checks do not depend on how the file numbers
  // them; at() throws on a bad index.
  const auto rgbAt = [&](int x, int y) {
    return picture.palette.at(picture.pixels.at(static_cast<std::size_t>(y) * 640 + x));
  };
  EXPECT_EQ(rgbAt(15, 25), 0xFF55FFu);
  EXPECT_EQ(rgbAt(639, 479), 0x00AAAAu);
  // Bar includes both corners, so x = 9 is the nearest column outside its left edge.
  EXPECT_EQ(rgbAt(9, 25), 0x000000u);
  std::remove("png_test.png");
  EXPECT_FALSE(WritePng("no-such-directory/x.png"));
  CloseGraph();
}

TEST(PngTest, TestCardRendersEveryOperation) {
  HeadlessFailInit(kGrOk);
  ASSERT_EQ(InitGraph(), kGrOk);
  testcard::DrawTestCard();
  // Six ring sectors took the fill colour; the font and spokes are on the screen.
  int magenta = 0;
  // At 2300 to 2900 pixels a sector, the six together must lie between 13800 and 17400.
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    magenta += Framebuffer()[i] == kLightMagenta;
  EXPECT_GT(magenta, 6 * 2300);
  EXPECT_LT(magenta, 6 * 2900);
  EXPECT_TRUE(WritePng("test_card.png"));
  CloseGraph();
}

}  // namespace
