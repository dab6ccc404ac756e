// Internal state of the drawing core, shared by its sources and the back-ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace gfx::detail {

// The drawing state of the graphics layer; the initialisers are the state that
// start-up gives.
struct DrawState {
  int colour = kWhite;
  int background = kBlack;  // shown in place of colour index 0
  int lineStyle = kSolidLn;
  unsigned linePattern = 0xFFFF;
  int lineThickness = kNormWidth;
  int fillPattern = kSolidFill;
  int fillColour = kWhite;
  int viewX1 = 0;
  int viewY1 = 0;
  int viewX2 = kScreenWidth - 1;
  int viewY2 = kScreenHeight - 1;
  bool clip = true;
  int posX = 0;  // current position, viewport-relative
  int posY = 0;
  bool active = false;
};

// Absolute screen rectangle that drawing may touch, bounds inclusive.
struct ClipRect {
  int x1, y1, x2, y2;
};

DrawState& State();
std::uint8_t* Pixels();
// The rectangle drawing is clipped to: the viewport when clipping is on (always
// within the screen), the whole screen otherwise.
ClipRect DrawArea();
// The viewport within the screen, whatever the clipping.
ClipRect ViewportArea();

// Restores the start-up state and clears the framebuffer (InitGraph).
void ResetGraphics();
void SetActive(bool active);

inline void PlotAbsolute(const ClipRect& area, int x, int y, int colour) {
  if (x < area.x1 || x > area.x2 || y < area.y1 || y > area.y2) return;
  Pixels()[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

// Recording of the drawing as vector items (platform/vector_picture.h); each call
// does nothing while recording is off.
bool Recording();
// A line or circle as drawn now: the current colour, pattern, width and clipping.
void RecordLine(int x1, int y1, int x2, int y2);
void RecordCircle(int cx, int cy, int radius, int colour);
// A filled rectangle of one colour, already clipped (screen coordinates).
void RecordRect(int x1, int y1, int x2, int y2, int colour);
// Drawing made of pixels: copy the area before it, then record the pixels it changed.
struct AreaCopy {
  ClipRect area{0, 0, -1, -1};
  std::vector<std::uint8_t> pixels;
};
AreaCopy CopyArea(const ClipRect& area);
void RecordChanges(const AreaCopy& before);
// The whole screen cleared: nothing recorded before shows any more.
void RecordClearScreen();

// The 8x8 text font (CP866, from data/set/glyphs/font8x8.txt), one byte per row,
// leftmost pixel in the high bit.
extern const std::uint8_t kFont8x8[256][8];

}  // namespace gfx::detail
