// A headless screen and a chart state with placeholder glyphs for the chart
// screen tests. Each placeholder image carries its own index in its top row
// (bits 0..5 from the left, set pixels white) inside a yellow frame, so a test
// can read back which image was drawn where.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "chart/chart_state.h"
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/image_block.h"
#include "platform/keyboard_script.h"

namespace chart::testing {

inline std::vector<std::uint8_t> PlaceholderImage(int width, int height, int index) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
  for (int x = 0; x < width; ++x) {
    pixels[static_cast<std::size_t>(height - 1) * width + x] = gfx::kYellow;
  }
  for (int y = 1; y < height; ++y) {
    pixels[static_cast<std::size_t>(y) * width] = gfx::kYellow;
    pixels[static_cast<std::size_t>(y) * width + width - 1] = gfx::kYellow;
  }
  for (int bit = 0; bit < 6; ++bit) {
    if (index & (1 << bit)) pixels[bit] = gfx::kWhite;
  }
  return gfx::EncodeImage(width, height, pixels);
}

template <std::size_t N>
void FillPlaceholders(std::array<std::vector<std::uint8_t>, N>& images, int width, int height,
                      int first) {
  for (int i = first; i < static_cast<int>(N); ++i) images[i] = PlaceholderImage(width, height, i);
}

inline GlyphImages PlaceholderGlyphs() {
  GlyphImages glyphs;
  FillPlaceholders(glyphs.planet, 14, 20, 0);
  FillPlaceholders(glyphs.rus, 11, 10, 1);
  FillPlaceholders(glyphs.sign, 14, 20, 0);
  FillPlaceholders(glyphs.rome, 17, 10, 1);
  return glyphs;
}

inline int PixelAt(int x, int y) {
  return gfx::Framebuffer()[y * gfx::kScreenWidth + x];
}

// The index a placeholder image drawn with its top-left corner at (x, y) carries.
inline int PlaceholderIndexAt(int x, int y) {
  int index = 0;
  for (int bit = 0; bit < 6; ++bit) {
    if (PixelAt(x + bit, y) == gfx::kWhite) index |= 1 << bit;
  }
  return index;
}

// True when every pixel of `text` in the 8x8 font at (x, y) is white on the
// screen. The screen is left as it was.
inline bool TextShownAt(int x, int y, std::string_view text) {
  const std::vector<std::uint8_t> saved(
      gfx::Framebuffer(), gfx::Framebuffer() + gfx::kScreenWidth * gfx::kScreenHeight);
  gfx::ClearDevice();
  const int colour = gfx::GetColor();
  gfx::SetColor(gfx::kWhite);
  gfx::OutTextXY(x, y, text);
  gfx::SetColor(colour);
  bool shown = true;
  int inked = 0;
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    if (gfx::Framebuffer()[i] == gfx::kWhite) {
      ++inked;
      if (saved[static_cast<std::size_t>(i)] != gfx::kWhite) shown = false;
    }
  }
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    gfx::PutPixel(i % gfx::kScreenWidth, i / gfx::kScreenWidth, saved[static_cast<std::size_t>(i)]);
  }
  return shown && inked > 0;
}

// Equal houses from `ascendant`, both orientations of the wheel, every object
// shown, bodies 11 degrees apart from 200 unless a test moves them.
inline ChartState EqualHouseChart(double ascendant, int direction) {
  ChartState state;
  for (int i = 1; i <= 12; ++i) {
    double cusp = ascendant + 30.0 * (i - 1);
    if (cusp >= 360) cusp -= 360;
    state.view.currentCusps[i] = state.chart.natalCusps[i] = state.chart.fileNatalCusps[i] = cusp;
    state.chart.localCusps[i] = cusp;
  }
  state.settings.wheelDirection = direction;
  state.settings.showFlag.fill(1);
  for (int k = 0; k < kBodyCount; ++k) {
    state.chart.bodies[k].longitude = 200.0 + 11.0 * k;
    state.chart.bodies[k].dailyMotion = 1.0;
  }
  state.view.glyphs = PlaceholderGlyphs();
  return state;
}

class ChartScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::HeadlessFailInit(gfx::kGrOk);
    ASSERT_EQ(gfx::InitGraph(), gfx::kGrOk);
    kbd::ScriptClear();
  }
  void TearDown() override {
    kbd::ScriptClear();
    gfx::CloseGraph();
  }
};

}  // namespace chart::testing
