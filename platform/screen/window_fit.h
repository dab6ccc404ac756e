// Where the 640x480 picture goes in a window of a given size: the largest whole
// factor that fits (at least 1), centred, the rest of the window black. Whole
// factors keep every pixel of the picture the same size on the screen.
#pragma once

#include <algorithm>

#include "platform/graphics.h"

namespace gfx::detail {

struct PictureFit {
  int scale = 1;
  int x = 0;  // left edge of the picture in the window
  int y = 0;  // top edge
};

constexpr PictureFit FitPicture(int windowWidth, int windowHeight) {
  PictureFit fit;
  fit.scale = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
  fit.x = std::max(0, (windowWidth - fit.scale * kScreenWidth) / 2);
  fit.y = std::max(0, (windowHeight - fit.scale * kScreenHeight) / 2);
  return fit;
}

}  // namespace gfx::detail
