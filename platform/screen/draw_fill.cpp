// Filled bars and the flood fill.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen/draw_internal.h"

namespace gfx {
namespace {

// The empty pattern fills with the background (colour index 0).
int FillColour() {
  const detail::DrawState& s = detail::State();
  return s.fillPattern == kEmptyFill ? 0 : s.fillColour;
}

}  // namespace

void Bar(int x1, int y1, int x2, int y2) {
  const detail::DrawState& s = detail::State();
  const detail::ClipRect area = detail::DrawArea();
  const int left = std::max(s.viewX1 + std::min(x1, x2), area.x1);
  const int right = std::min(s.viewX1 + std::max(x1, x2), area.x2);
  const int top = std::max(s.viewY1 + std::min(y1, y2), area.y1);
  const int bottom = std::min(s.viewY1 + std::max(y1, y2), area.y2);
  if (left > right || top > bottom) return;
  const auto colour = static_cast<std::uint8_t>(FillColour());
  detail::RecordRect(left, top, right, bottom, colour);
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(detail::Pixels() + y * kScreenWidth + left, right - left + 1, colour);
  }
}

// Scan-line fill of the region around the seed that is bounded by `border`, kept
// inside the viewport. The pending seeds live on the heap and every pixel is
// visited once, so no region is too large; a mask of visited pixels lets the fill
// pass through pixels that already have the fill colour. The mask is kept from fill
// to fill: a pixel counts as visited when it holds the number of the current fill,
// so no fill has to clear it.
void FloodFill(int x, int y, int border) {
  const detail::DrawState& s = detail::State();
  const detail::ClipRect area = detail::ViewportArea();
  border &= 15;
  const int seedX = s.viewX1 + x;
  const int seedY = s.viewY1 + y;
  if (seedX < area.x1 || seedX > area.x2 || seedY < area.y1 || seedY > area.y2) return;
  std::uint8_t* pixels = detail::Pixels();
  if (pixels[seedY * kScreenWidth + seedX] == border) return;

  const auto colour = static_cast<std::uint8_t>(FillColour());
  const detail::AreaCopy before = detail::CopyArea(area);
  static std::vector<std::uint16_t> visited(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  static std::uint16_t fillNumber = 0;
  if (++fillNumber == 0) {
    std::fill(visited.begin(), visited.end(), std::uint16_t{0});
    fillNumber = 1;
  }
  const std::uint16_t mark = fillNumber;
  std::uint16_t* seen = visited.data();
  // Only a pixel that already has the fill colour can have been filled by this fill.
  const auto fillable = [&](int px, int py) {
    const int i = py * kScreenWidth + px;
    const std::uint8_t p = pixels[i];
    return p != border && (p != colour || seen[i] != mark);
  };

  static std::vector<std::pair<int, int>> seeds;
  seeds.clear();
  seeds.emplace_back(seedX, seedY);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!fillable(sx, sy)) continue;
    int left = sx;
    while (left > area.x1 && fillable(left - 1, sy)) --left;
    int right = sx;
    while (right < area.x2 && fillable(right + 1, sy)) ++right;
    std::fill(pixels + sy * kScreenWidth + left, pixels + sy * kScreenWidth + right + 1, colour);
    std::fill(seen + sy * kScreenWidth + left, seen + sy * kScreenWidth + right + 1, mark);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < area.y1 || ny > area.y2) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool open = fillable(px, ny);
        if (open && !inRun) seeds.emplace_back(px, ny);
        inRun = open;
      }
    }
  }
  detail::RecordChanges(before);
}

}  // namespace gfx
