// Lines in the current style and width, rectangles and circles.
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/screen/draw_internal.h"

namespace gfx {
namespace {

using detail::ClipRect;
using detail::PlotAbsolute;

// Bresenham line between absolute points, both ends included. The style pattern
// runs along the line from the first point, one bit per step, high bit first; a
// thick line adds the two neighbours across the line's major direction.
void DrawLineAbsolute(int x1, int y1, int x2, int y2) {
  detail::RecordLine(x1, y1, x2, y2);
  const detail::DrawState& s = detail::State();
  const ClipRect area = detail::DrawArea();
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  const bool steep = dy > dx;
  const bool thick = s.lineThickness == kThickWidth;
  int err = dx - dy;
  int x = x1;
  int y = y1;
  for (int step = 0;; ++step) {
    if (s.linePattern & (0x8000u >> (step & 15))) {
      PlotAbsolute(area, x, y, s.colour);
      if (thick) {
        if (steep) {
          PlotAbsolute(area, x - 1, y, s.colour);
          PlotAbsolute(area, x + 1, y, s.colour);
        } else {
          PlotAbsolute(area, x, y - 1, s.colour);
          PlotAbsolute(area, x, y + 1, s.colour);
        }
      }
    }
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

// Midpoint circle of one radius around an absolute centre.
void DrawCircleAbsolute(int cx, int cy, int radius, int colour) {
  detail::RecordCircle(cx, cy, radius, colour);
  const ClipRect area = detail::DrawArea();
  if (radius <= 0) {
    if (radius == 0) PlotAbsolute(area, cx, cy, colour);
    return;
  }
  int x = radius;
  int y = 0;
  int err = 1 - radius;
  while (x >= y) {
    PlotAbsolute(area, cx + x, cy + y, colour);
    PlotAbsolute(area, cx + y, cy + x, colour);
    PlotAbsolute(area, cx - y, cy + x, colour);
    PlotAbsolute(area, cx - x, cy + y, colour);
    PlotAbsolute(area, cx - x, cy - y, colour);
    PlotAbsolute(area, cx - y, cy - x, colour);
    PlotAbsolute(area, cx + y, cy - x, colour);
    PlotAbsolute(area, cx + x, cy - y, colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

void Line(int x1, int y1, int x2, int y2) {
  const detail::DrawState& s = detail::State();
  DrawLineAbsolute(s.viewX1 + x1, s.viewY1 + y1, s.viewX1 + x2, s.viewY1 + y2);
}

void LineTo(int x, int y) {
  detail::DrawState& s = detail::State();
  Line(s.posX, s.posY, x, y);
  s.posX = x;
  s.posY = y;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

// Circles take the line width but not the pattern; pixels are square in this mode.
void Circle(int x, int y, int radius) {
  const detail::DrawState& s = detail::State();
  const int cx = s.viewX1 + x;
  const int cy = s.viewY1 + y;
  DrawCircleAbsolute(cx, cy, radius, s.colour);
  if (s.lineThickness == kThickWidth) {
    DrawCircleAbsolute(cx, cy, radius - 1, s.colour);
    DrawCircleAbsolute(cx, cy, radius + 1, s.colour);
  }
}

}  // namespace gfx
