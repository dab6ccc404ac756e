// A test card of the drawing core: the ring sectors of a wheel, circles, lines in
// every style and width, the whole 8x8 font, an image in OR mode, bars and a
// clipped viewport. Drawn by the screen tests (PNG) and the window check.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image_block.h"

namespace gfx::testcard {

inline int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

inline constexpr double kDegree = 3.14159265358979323846 / 180.0;
inline constexpr int kLineStyles[] = {kSolidLn, kDottedLn, kCenterLn, kDashedLn};

// A zodiac-like ring about (cx, cy): circles, radial sector borders and alternating fills.
inline void DrawRing(int cx, int cy) {
  for (const int r : {230, 206, 178, 115}) Circle(cx, cy, r);
  for (int k = 0; k < 12; ++k) {
    const double a = 30.0 * k * kDegree;
    Line(cx + RoundToInt(178 * std::cos(a)), cy + RoundToInt(178 * std::sin(a)),
         cx + RoundToInt(207 * std::cos(a)), cy + RoundToInt(207 * std::sin(a)));
  }
  for (int k = 0; k < 12; ++k) {
    const double a = (30.0 * k + 15.0) * kDegree;
    SetFillStyle(kSolidFill, k % 2 == 0 ? kLightMagenta : kBlack);
    FloodFill(cx + RoundToInt(190 * std::cos(a)), cy + RoundToInt(190 * std::sin(a)), kWhite);
  }
}

// Spokes inside the wheel in the four styles, normal and thick, and a thick
// rectangle in a pattern of the user's.
inline void DrawSpokes(int cx, int cy) {
  const int colours[] = {kLightGreen, kLightRed, kLightCyan, kYellow};
  for (int i = 0; i < 8; ++i) {
    SetColor(colours[i % 4]);
    SetLineStyle(kLineStyles[i % 4], 0, i < 4 ? kNormWidth : kThickWidth);
    const double a = (200.0 + 20.0 * i) * kDegree;
    Line(cx, cy, cx + RoundToInt(110 * std::cos(a)), cy + RoundToInt(110 * std::sin(a)));
  }
  SetLineStyle(kUserBitLn, 0xAAAA, kThickWidth);
  SetColor(kLightBlue);
  Rectangle(cx - 40, cy + 20, cx + 40, cy + 60);
  SetLineStyle(kSolidLn, 0, kNormWidth);
}

// The whole font, 16 by 16 characters.
inline void DrawFont() {
  SetColor(kWhite);
  for (int code = 0; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    OutTextXY(4 + 10 * (code % 16), 4 + 10 * (code / 16), one);
  }
}

// Horizontal lines in every style and width, with their names.
inline void DrawLineSamples() {
  const char* names[] = {"solid", "dotted", "center", "dashed"};
  for (int i = 0; i < 8; ++i) {
    const int y = 176 + 12 * i;
    SetColor(kLightCyan);
    SetLineStyle(kLineStyles[i % 4], 0, i < 4 ? kNormWidth : kThickWidth);
    Line(4, y + 3, 100, y + 3);
    SetColor(kWhite);
    OutTextXY(106, y, names[i % 4]);
  }
  SetLineStyle(kSolidLn, 0, kNormWidth);
}

// Bars in all 16 colours, each with an image drawn over it in OR mode.
inline void DrawBars() {
  std::vector<std::uint8_t> pixels(14 * 20, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 14; ++x) {
      if (x == y * 14 / 20 || x == 13 - y * 14 / 20 || y == 0 || y == 19)
        pixels[static_cast<std::size_t>(y) * 14 + x] = kLightGreen;
    }
  }
  const std::vector<std::uint8_t> image = EncodeImage(14, 20, pixels);
  for (int c = 0; c < 16; ++c) {
    SetFillStyle(kSolidFill, c);
    const int x = 4 + 10 * (c % 8) * 2;
    const int y = 280 + 26 * (c / 8);
    Bar(x, y, x + 17, y + 23);
    PutImage(x + 2, y + 2, image.data(), kOrPut);
  }
}

// A clipped viewport: the frame, a circle and text that run over its edges.
inline void DrawClippedViewport() {
  SetColor(kWhite);
  Rectangle(3, 339, 161, 421);
  SetViewPort(4, 340, 160, 420, true);
  SetColor(kLightRed);
  Circle(78, 40, 60);
  SetFillStyle(kSolidFill, kBlue);
  FloodFill(78, 40, kLightRed);
  SetColor(kYellow);
  OutTextXY(-4, 10, "clipped text runs over the edge");
  OutTextXY(2, 60, "\xF8 \xF1 \xEF \x80\x81\x82 123");
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

inline void DrawTestCard() {
  ClearDevice();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetColor(kWhite);
  SetLineStyle(kSolidLn, 0, kNormWidth);
  DrawRing(400, 240);
  DrawSpokes(400, 240);
  DrawFont();
  DrawLineSamples();
  DrawBars();
  DrawClippedViewport();
  SetColor(kWhite);
  MoveTo(4, 430);
  OutText("OutText ");
  OutText("advances");
  SetColor(kWhite);
}

}  // namespace gfx::testcard
