// Pixel checks of the drawing core on the headless screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/image_block.h"

namespace {

using namespace gfx;

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessFailInit(kGrOk);
    ASSERT_EQ(InitGraph(), kGrOk);
  }
  void TearDown() override { CloseGraph(); }

  static int At(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }
  static int CountColour(int colour) {
    int n = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) n += Framebuffer()[i] == colour;
    return n;
  }
  static int CountSet() { return kScreenWidth * kScreenHeight - CountColour(0); }
};

TEST_F(DrawTest, StartsInTheDefaultState) {
  EXPECT_TRUE(GraphicsActive());
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetColor(), kWhite);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_EQ(CountSet(), 0);
  // The 16-colour palette; brown (6) is the entry that is not a plain mix.
  EXPECT_EQ(PaletteRgb(kBlack), 0x000000u);
  EXPECT_EQ(PaletteRgb(kCyan), 0x00AAAAu);
  EXPECT_EQ(PaletteRgb(kBrown), 0xAA5500u);
  EXPECT_EQ(PaletteRgb(kLightBlue), 0x5555FFu);
  EXPECT_EQ(PaletteRgb(kLightMagenta), 0xFF55FFu);
  EXPECT_EQ(PaletteRgb(kWhite), 0xFFFFFFu);
  // Default fill is solid white; lines are solid and one pixel wide.
  Bar(0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), kWhite);
  Line(10, 10, 40, 10);
  EXPECT_EQ(CountSet(), 1 + 31);
}

TEST_F(DrawTest, InitGraphRestoresTheDefaults) {
  SetColor(kRed);
  SetViewPort(10, 10, 20, 20, false);
  SetLineStyle(kDottedLn, 0, kThickWidth);
  SetFillStyle(kSolidFill, kBlue);
  MoveTo(5, 5);
  PutPixel(1, 1, kRed);
  CloseGraph();
  ASSERT_EQ(InitGraph(), kGrOk);
  EXPECT_EQ(GetColor(), kWhite);
  EXPECT_EQ(CountSet(), 0);
  Line(0, 0, 3, 0);  // solid, thin, whole screen
  Bar(0, 5, 0, 5);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(3, 0), kWhite);
  EXPECT_EQ(At(0, 5), kWhite);
  EXPECT_EQ(CountSet(), 5);
}

TEST_F(DrawTest, LinesIncludeBothEndsAndOnlyTheirPixels) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {10, 10, 60, 10},   {60, 20, 10, 20},  {5, 5, 5, 50},        {100, 100, 150, 150},
      {150, 10, 100, 60}, {200, 50, 210, 5}, {300, 300, 300, 300}, {0, 479, 639, 0},
  };
  for (const Case& c : cases) {
    ClearDevice();
    Line(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(At(c.x1, c.y1), kWhite);
    EXPECT_EQ(At(c.x2, c.y2), kWhite);
    EXPECT_EQ(CountSet(), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
  }
}

TEST_F(DrawTest, LineStylesFollowTheirBitPatterns) {
  struct Case {
    int style;
    unsigned userPattern;
    unsigned expected;  // the 16-bit line pattern, first pixel in the high bit
  };
  const Case cases[] = {
      {kSolidLn, 0, 0xFFFF},  {kDottedLn, 0, 0xCCCC},       {kCenterLn, 0, 0xFC78},
      {kDashedLn, 0, 0xF8F8}, {kUserBitLn, 0x8001, 0x8001},
  };
  for (const Case& c : cases) {
    ClearDevice();
    SetLineStyle(c.style, c.userPattern, kNormWidth);
    Line(20, 30, 20 + 47, 30);  // three repeats of the pattern
    for (int i = 0; i < 48; ++i) {
      const bool on = (c.expected & (0x8000u >> (i % 16))) != 0;
      ASSERT_EQ(At(20 + i, 30), on ? kWhite : kBlack) << "style " << c.style << " pixel " << i;
    }
  }
  // The pattern runs from the first point of the line.
  ClearDevice();
  SetLineStyle(kDashedLn, 0, kNormWidth);
  Line(80, 40, 80, 25);
  EXPECT_EQ(At(80, 40), kWhite);
  EXPECT_EQ(At(80, 36), kWhite);
  EXPECT_EQ(At(80, 35), kBlack);
}

TEST_F(DrawTest, ThickLinesWidenAcrossTheirMajorDirection) {
  SetLineStyle(kSolidLn, 0, kThickWidth);
  Line(10, 50, 30, 55);  // shallow: rows above and below
  EXPECT_EQ(At(10, 49), kWhite);
  EXPECT_EQ(At(10, 50), kWhite);
  EXPECT_EQ(At(10, 51), kWhite);
  EXPECT_EQ(At(9, 50), kBlack);
  EXPECT_EQ(At(30, 54), kWhite);
  EXPECT_EQ(At(30, 56), kWhite);
  EXPECT_EQ(CountSet(), 3 * 21);

  ClearDevice();
  SetLineStyle(kDottedLn, 0, kThickWidth);
  Line(100, 10, 104, 30);  // steep: columns left and right, dotted
  EXPECT_EQ(At(99, 10), kWhite);
  EXPECT_EQ(At(101, 10), kWhite);
  EXPECT_EQ(At(100, 9), kBlack);
  EXPECT_EQ(CountSet(), 3 * 11);  // 21 steps, 0xCCCC sets 11 of them
}

TEST_F(DrawTest, ViewportShiftsAndClipsDrawing) {
  SetViewPort(100, 100, 199, 149, true);
  PutPixel(0, 0, kRed);
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(GetPixel(0, 0), kRed);
  Line(-50, 10, 500, 10);
  for (int x = 0; x < kScreenWidth; ++x) {
    ASSERT_EQ(At(x, 110), x >= 100 && x <= 199 ? kWhite : kBlack) << x;
  }
  Circle(50, 25, 40);  // crosses the top and bottom edges
  for (int x = 0; x < kScreenWidth; ++x) {
    for (const int y : {99, 150}) ASSERT_EQ(At(x, y), kBlack) << x << "," << y;
  }
  ClearDevice();
  SetViewPort(100, 100, 199, 149, false);  // clipping off: only the screen limits
  Line(-50, 10, 600, 10);
  EXPECT_EQ(At(50, 110), kWhite);
  EXPECT_EQ(At(639, 110), kWhite);
  EXPECT_EQ(CountSet(), 590);  // from x = 50 to the screen edge
  // An impossible viewport is refused.
  SetViewPort(300, 300, 200, 200, true);
  PutPixel(0, 0, kGreen);
  EXPECT_EQ(At(100, 100), kGreen);
}

TEST_F(DrawTest, CirclesHaveTheirRadiusAndEightfoldSymmetry) {
  for (const int r : {1, 5, 28, 115, 206, 230}) {
    ClearDevice();
    const int cx = 320;
    const int cy = 240;
    Circle(cx, cy, r);
    SCOPED_TRACE(r);
    EXPECT_EQ(At(cx + r, cy), kWhite);
    EXPECT_EQ(At(cx - r, cy), kWhite);
    EXPECT_EQ(At(cx, cy + r), kWhite);
    EXPECT_EQ(At(cx, cy - r), kWhite);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (At(x, y) == 0) continue;
        const int dx = x - cx;
        const int dy = y - cy;
        // Midpoint rasterisation keeps every pixel within half a pixel of the circle.
        ASSERT_LE(std::abs(std::hypot(dx, dy) - r), 0.5 + 1e-9) << dx << "," << dy;
        ASSERT_EQ(At(cx - dx, cy + dy), kWhite);
        ASSERT_EQ(At(cx + dx, cy - dy), kWhite);
        ASSERT_EQ(At(cx + dy, cy + dx), kWhite);
      }
    }
  }
  ClearDevice();
  SetColor(kLightRed);
  Circle(100, 100, 0);
  EXPECT_EQ(At(100, 100), kLightRed);
  EXPECT_EQ(CountSet(), 1);
}

// One sector of a zodiac ring: between radii 178 and 206 and the radial lines at
// 0 and 30 degrees, seeded at radius 190 in the middle of the sector.
TEST_F(DrawTest, FloodFillFillsOneRingSectorAndStopsAtTheBorder) {
  const int cx = 400;
  const int cy = 240;
  const double rad = std::acos(-1.0) / 180.0;
  const auto px = [&](double r, double deg) {
    return cx + int(std::lround(r * std::cos(deg * rad)));
  };
  const auto py = [&](double r, double deg) {
    return cy + int(std::lround(r * std::sin(deg * rad)));
  };
  for (const int r : {230, 206, 178, 115}) Circle(cx, cy, r);
  for (int k = 0; k < 12; ++k)
    Line(px(178, 30 * k), py(178, 30 * k), px(207, 30 * k), py(207, 30 * k));
  const int bordersBefore = CountColour(kWhite);

  SetFillStyle(kSolidFill, kLightMagenta);
  FloodFill(px(190, 15), py(190, 15), kWhite);
  EXPECT_EQ(At(px(190, 15), py(190, 15)), kLightMagenta);
  EXPECT_EQ(At(px(192, 5), py(192, 5)), kLightMagenta);
  EXPECT_EQ(At(px(190, 45), py(190, 45)), kBlack);    // next sector
  EXPECT_EQ(At(px(190, -15), py(190, -15)), kBlack);  // previous sector
  EXPECT_EQ(At(px(150, 15), py(150, 15)), kBlack);    // inside the ring
  EXPECT_EQ(At(px(220, 15), py(220, 15)), kBlack);    // outside the ring
  EXPECT_EQ(CountColour(kWhite), bordersBefore);
  // Area of the sector less its border pixels: pi (206^2 - 178^2) / 12 = 2814.
  const int filled = CountColour(kLightMagenta);
  EXPECT_GT(filled, 2300);
  EXPECT_LT(filled, 2900);

  // Filling a sector with black over black leaves it black and stops as well.
  SetFillStyle(kSolidFill, kBlack);
  FloodFill(px(190, 45), py(190, 45), kWhite);
  EXPECT_EQ(CountColour(kLightMagenta), filled);
  // A seed on the border colour fills nothing.
  SetFillStyle(kSolidFill, kGreen);
  FloodFill(px(178, 100), py(178, 100), kWhite);
  EXPECT_EQ(CountColour(kGreen), 0);
}

// The wheel turns with the ascendant, so the sector borders fall at any angle;
// a gap between a radial line and a circle would let the fill run into the
// neighbouring sectors.
TEST_F(DrawTest, RingSectorFillsHoldAtEveryRotation) {
  const int cx = 400;
  const int cy = 240;
  const double rad = std::acos(-1.0) / 180.0;
  const auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  for (double offset = 0.0; offset < 360.0; offset += 1.3) {
    ClearDevice();
    for (const int r : {230, 206, 178, 115}) Circle(cx, cy, r);
    for (int k = 0; k < 12; ++k) {
      const double a = (offset + 30 * k) * rad;
      Line(cx + round(178 * std::cos(a)), cy + round(178 * std::sin(a)),
           cx + round(207 * std::cos(a)), cy + round(207 * std::sin(a)));
    }
    SetFillStyle(kSolidFill, kLightMagenta);
    const double middle = (offset + 15) * rad;
    FloodFill(cx + round(190 * std::cos(middle)), cy + round(190 * std::sin(middle)), kWhite);
    const int filled = CountColour(kLightMagenta);
    ASSERT_GT(filled, 2300) << offset;
    ASSERT_LT(filled, 2900) << offset;
  }
}

TEST_F(DrawTest, FloodFillCrossesTheFillColourAndStaysInTheViewport) {
  // Dots already in the fill colour do not stop the fill.
  SetColor(kWhite);
  Rectangle(10, 10, 60, 40);
  PutPixel(30, 20, kCyan);
  PutPixel(31, 20, kCyan);
  SetFillStyle(kSolidFill, kCyan);
  FloodFill(20, 30, kWhite);
  EXPECT_EQ(CountColour(kCyan), 49 * 29);

  // An open region is bounded by the viewport, whole-screen sized regions included.
  ClearDevice();
  SetViewPort(200, 100, 299, 199, true);
  SetFillStyle(kSolidFill, kYellow);
  FloodFill(50, 50, kWhite);
  EXPECT_EQ(CountColour(kYellow), 100 * 100);
  EXPECT_EQ(At(199, 150), kBlack);
  SetViewPort(0, 0, 639, 479, true);
  SetFillStyle(kSolidFill, kBlue);
  FloodFill(500, 400, kWhite);
  EXPECT_EQ(CountColour(kBlue), 640 * 480);
}

TEST_F(DrawTest, BarFillsWithoutOutlineAndClearViewPortClearsOnlyTheViewport) {
  SetColor(kRed);  // the drawing colour plays no part in a bar
  SetFillStyle(kSolidFill, kCyan);
  Bar(30, 25, 10, 20);  // corners in any order, both included
  EXPECT_EQ(CountColour(kCyan), 21 * 6);
  EXPECT_EQ(At(10, 20), kCyan);
  EXPECT_EQ(At(30, 25), kCyan);
  EXPECT_EQ(CountColour(kRed), 0);
  SetFillStyle(kEmptyFill, kCyan);  // the empty pattern fills with the background
  Bar(10, 20, 15, 25);
  EXPECT_EQ(CountColour(kCyan), 15 * 6);

  SetFillStyle(kSolidFill, kWhite);
  Bar(0, 0, 639, 479);
  SetViewPort(0, 450, 175, 479, true);
  MoveTo(40, 5);
  ClearViewPort();
  EXPECT_EQ(CountColour(kBlack), 176 * 30);
  EXPECT_EQ(At(175, 479), kBlack);
  EXPECT_EQ(At(176, 479), kWhite);
  EXPECT_EQ(At(0, 449), kWhite);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  SetViewPort(0, 0, 639, 479, true);
  ClearDevice();
  EXPECT_EQ(CountSet(), 0);
}

TEST_F(DrawTest, RectangleUsesTheLineStyle) {
  SetLineStyle(kSolidLn, 0, kNormWidth);
  Rectangle(10, 10, 20, 15);
  EXPECT_EQ(CountSet(), 2 * 11 + 2 * 4);
  EXPECT_EQ(At(15, 12), kBlack);
  ClearDevice();
  SetLineStyle(kSolidLn, 0, kThickWidth);
  Rectangle(10, 10, 20, 15);
  EXPECT_EQ(At(10, 9), kWhite);
  EXPECT_EQ(At(9, 12), kWhite);
  EXPECT_EQ(At(21, 12), kWhite);
}

// Rows of the text font's degree sign (0xF8): a ring in the top left of the cell.
constexpr std::uint8_t kDegreeRows[8] = {0x30, 0x48, 0x48, 0x30, 0x00, 0x00, 0x00, 0x00};

TEST_F(DrawTest, TextIsAnchoredTopLeftAndDrawsFontGlyphs) {
  SetColor(kLightGreen);
  OutTextXY(100, 50, "\xF8");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const bool on = (kDegreeRows[row] & (0x80 >> col)) != 0;
      ASSERT_EQ(At(100 + col, 50 + row), on ? kLightGreen : kBlack) << row << "," << col;
    }
  }
  EXPECT_EQ(CountSet(), 8);

  // Clear glyph pixels leave the screen as it was; characters are 8 pixels apart.
  ClearDevice();
  SetFillStyle(kSolidFill, kBlue);
  Bar(0, 0, 100, 20);
  SetColor(kWhite);
  OutTextXY(10, 5, "\xDB\xDB");  // the full block
  EXPECT_EQ(CountColour(kWhite), 2 * 64);
  EXPECT_EQ(At(25, 12), kWhite);
  EXPECT_EQ(At(26, 12), kBlue);
  // Codes 0xEF and 0xF1 are the intersection and plus-minus signs, not Cyrillic.
  ClearDevice();
  OutTextXY(0, 0, "\xF1");
  const int plusMinus = CountSet();
  ClearDevice();
  OutTextXY(0, 0, "+");
  EXPECT_GT(plusMinus, CountSet());
  EXPECT_EQ(At(3, 7), kBlack);
}

TEST_F(DrawTest, OutTextAdvancesAndWholeCharactersAreClipped) {
  MoveTo(10, 10);
  OutText("ab");
  EXPECT_EQ(GetX(), 26);
  EXPECT_EQ(GetY(), 10);
  OutTextXY(200, 200, "abc");
  EXPECT_EQ(GetX(), 26);  // OutTextXY keeps the position

  ClearDevice();
  SetViewPort(100, 100, 119, 199, true);  // room for two and a half characters
  OutTextXY(0, 0, "\xDB\xDB\xDB");
  EXPECT_EQ(CountSet(), 2 * 64);
  EXPECT_EQ(At(116, 100), kBlack);
  OutTextXY(-1, 20, "\xDB\xDB");  // the first does not fit, the second does
  EXPECT_EQ(CountSet(), 3 * 64);
  EXPECT_EQ(At(107, 120), kWhite);
  EXPECT_EQ(At(106, 120), kBlack);
}

TEST_F(DrawTest, ImagesCombineWithTheScreenInEveryPutMode) {
  // A 2x1 image of colours 2 and 0 drawn over screen colours 1 and 5.
  const std::vector<std::uint8_t> image = EncodeImage(2, 1, {kGreen, kBlack});
  struct Case {
    int mode;
    int first, second;
  };
  const Case cases[] = {
      {kCopyPut, 2, 0}, {kXorPut, 3, 5}, {kOrPut, 3, 5}, {kAndPut, 0, 0}, {kNotPut, 13, 15},
  };
  for (const Case& c : cases) {
    PutPixel(10, 10, kBlue);
    PutPixel(11, 10, kMagenta);
    PutImage(10, 10, image.data(), c.mode);
    EXPECT_EQ(At(10, 10), c.first) << "mode " << c.mode;
    EXPECT_EQ(At(11, 10), c.second) << "mode " << c.mode;
  }
  // Glyph box sizes of the glyph files.
  EXPECT_EQ(ImageSize(0, 0, 13, 19), 166u);
  EXPECT_EQ(ImageSize(0, 0, 10, 9), 86u);
  EXPECT_EQ(ImageSize(5, 5, 21, 14), 126u);
  EXPECT_EQ(ImageSize(0, 0, 14, 12), 110u);
  EXPECT_EQ(ImageSize(33, 10, 0, 0), 226u);
}

TEST_F(DrawTest, GetImageAndPutImageRoundTripInsideTheViewport) {
  SetViewPort(50, 50, 300, 300, true);
  SetColor(kYellow);
  Circle(20, 20, 9);
  OutTextXY(14, 16, "A");
  std::vector<std::uint8_t> block(ImageSize(10, 10, 30, 30));
  GetImage(10, 10, 30, 30, block.data());
  EXPECT_EQ(ImageWidth(block.data()), 21);
  EXPECT_EQ(ImageHeight(block.data()), 21);
  PutImage(100, 100, block.data(), kCopyPut);
  for (int y = 0; y <= 20; ++y) {
    for (int x = 0; x <= 20; ++x) ASSERT_EQ(GetPixel(100 + x, 100 + y), GetPixel(10 + x, 10 + y));
  }
  // An image running over the viewport edge is cut there.
  PutImage(240, 240, block.data(), kCopyPut);
  EXPECT_EQ(At(351, 351), kBlack);
}

TEST_F(DrawTest, BackgroundColourShowsInPlaceOfIndexZero) {
  SetBkColor(kBlue);
  EXPECT_EQ(PaletteRgb(0), 0x0000AAu);
  EXPECT_EQ(PaletteRgb(kBlue), 0x0000AAu);
  ClearDevice();
  EXPECT_EQ(At(0, 0), 0);
}

}  // namespace
