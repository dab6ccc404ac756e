#include "chart/missing_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"

namespace chart {
namespace {

// Pixels of `colour` in the rows y0..y1 of the screen.
int CountColour(int colour, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < gfx::kScreenWidth; ++x) {
      n += gfx::Framebuffer()[y * gfx::kScreenWidth + x] == colour ? 1 : 0;
    }
  }
  return n;
}

TEST(MissingChartTest, MessageWindowShowsItsLinesInsideTheFrame) {
  ASSERT_EQ(gfx::InitGraph(), gfx::kGrOk);
  DrawMissingChartMessage("hsystem.dta");
  // MISSING_CHART_PNG=file.png keeps the picture to look at.
  if (const char* png = std::getenv("MISSING_CHART_PNG")) gfx::WritePng(png);
  // The frame, then five lines of text (four white: the file, the directory, what
  // to do; the key line grey) inside it.
  EXPECT_EQ(gfx::GetPixel(40, 160), gfx::kLightRed);
  EXPECT_EQ(gfx::GetPixel(599, 304), gfx::kLightRed);
  for (const int y : {180, 196, 228, 244}) EXPECT_GT(CountColour(gfx::kWhite, y, y + 7), 100) << y;
  EXPECT_GT(CountColour(gfx::kLightGray, 276, 283), 100);
  // Nothing above or below the frame.
  EXPECT_EQ(CountColour(gfx::kBlack, 0, 159), 160 * gfx::kScreenWidth);
  EXPECT_EQ(CountColour(gfx::kBlack, 305, 479), 175 * gfx::kScreenWidth);
  gfx::CloseGraph();
}

}  // namespace
}  // namespace chart
