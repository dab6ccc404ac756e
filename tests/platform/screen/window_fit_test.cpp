// Placement of the picture in the window: whole factors only, centred.
#include "platform/screen/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFitTest, LargestWholeFactorCentred) {
  struct Case {
    int width, height;
    int scale, x, y;
  };
  // At 1279x959 the factor stays 1 and odd margins round down: (1279 - 640) / 2 = 319. At 600x400,
  // smaller than the 640x480 picture, the factor stays 1 and the offsets 0, not negative.
  const Case cases[] = {
      {640, 480, 1, 0, 0},     {800, 600, 1, 80, 60},     {1279, 959, 1, 319, 239},
      {1280, 960, 2, 0, 0},    {1280, 1024, 2, 0, 32},    {1920, 1080, 2, 320, 60},
      {2000, 1500, 3, 40, 30}, {3840, 2160, 4, 640, 120}, {600, 400, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const gfx::detail::PictureFit fit = gfx::detail::FitPicture(c.width, c.height);
    // The loop continues after a mismatch, so the message names the window size.
    EXPECT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(fit.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(fit.y, c.y) << c.width << "x" << c.height;
  }
}

}  // namespace
