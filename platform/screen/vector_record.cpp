// The recording of drawing operations as vector items.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/screen/draw_internal.h"
#include "platform/vector_picture.h"

namespace gfx {
namespace {

bool gRecording = false;
std::vector<VectorItem> gItems;

// Fills in the fields common to all kinds; the caller adds the coordinates or runs. The clip is
// stored per item because the drawing area can change before the picture is written.
VectorItem ClippedItem(VectorKind kind, int colour, const detail::ClipRect& clip) {
  VectorItem item;
  item.kind = kind;
  item.colour = colour;
  item.clipX1 = clip.x1;
  item.clipY1 = clip.y1;
  item.clipX2 = clip.x2;
  item.clipY2 = clip.y2;
  return item;
}

}  // namespace

void StartVectorRecording() {
  gItems.clear();
  gRecording = true;
}

// The items stay available to the writers until the next start or a screen clear.
void StopVectorRecording() {
  gRecording = false;
}

// This refers to the live list, so further recording can move its elements.
const std::vector<VectorItem>& VectorItems() {
  return gItems;
}

namespace detail {

bool Recording() {
  return gRecording;
}

// End points are stored unclipped, with the colour, pattern and drawing area of this moment.
// Clipping is left to the writer, which keeps the line's slope and dash positions.
void RecordLine(int x1, int y1, int x2, int y2) {
  if (!gRecording) return;
  const DrawState& s = State();
  VectorItem item = ClippedItem(VectorKind::kLine, s.colour, DrawArea());
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  item.pattern = s.linePattern;
  item.thick = s.lineThickness == kThickWidth;
  gItems.push_back(std::move(item));
}

void RecordCircle(int cx, int cy, int radius, int colour) {
  if (!gRecording) return;
  VectorItem item = ClippedItem(VectorKind::kCircle, colour, DrawArea());
  item.x1 = cx;
  item.y1 = cy;
  item.x2 = radius;
  gItems.push_back(std::move(item));
}

// Bounds are inclusive and an inverted rectangle records nothing. From (2,5) to (4,6) there are
// two runs, rows 5 and 6, each from x 2 to 4.
void RecordRect(int x1, int y1, int x2, int y2, int colour) {
  if (!gRecording || x1 > x2 || y1 > y2) return;
  VectorItem item = ClippedItem(VectorKind::kPixels, colour, {x1, y1, x2, y2});
  for (int y = y1; y <= y2; ++y) item.runs.push_back({y, x1, x2, colour});
  gItems.push_back(std::move(item));
}

// Call this before drawing and RecordChanges afterwards. The copy is empty when not recording or
// when the area is empty, and RecordChanges then does nothing. Rows are read straight from the
// framebuffer, so the area must lie on the screen.
AreaCopy CopyArea(const ClipRect& area) {
  AreaCopy copy;
  if (!gRecording || area.x1 > area.x2 || area.y1 > area.y2) return copy;
  copy.area = area;
  const int width = area.x2 - area.x1 + 1;
  copy.pixels.reserve(static_cast<std::size_t>(width) * (area.y2 - area.y1 + 1));
  for (int y = area.y1; y <= area.y2; ++y) {
    const std::uint8_t* row = Pixels() + y * kScreenWidth + area.x1;
    copy.pixels.insert(copy.pixels.end(), row, row + width);
  }
  return copy;
}

// Runs of changed pixels, one colour per run, row by row.
void RecordChanges(const AreaCopy& before) {
  if (!gRecording || before.pixels.empty()) return;
  const ClipRect& a = before.area;
  const int width = a.x2 - a.x1 + 1;
  VectorItem item = ClippedItem(VectorKind::kPixels, 0, a);
  for (int y = a.y1; y <= a.y2; ++y) {
    const std::uint8_t* now = Pixels() + y * kScreenWidth + a.x1;
    const std::uint8_t* old = before.pixels.data() + static_cast<std::size_t>(y - a.y1) * width;
    for (int x = 0; x < width;) {
      if (now[x] == old[x]) {
        ++x;
        continue;
      }
      // A run ends at an unchanged pixel or a new colour. If 0 0 0 0 0 became 0 4 4 2 0, the runs
      // are columns 1 to 2 in colour 4 and column 3 in colour 2.
      const int start = x;
      while (x + 1 < width && now[x + 1] != old[x + 1] && now[x + 1] == now[start]) ++x;
      item.runs.push_back({y, a.x1 + start, a.x1 + x, now[start]});
      ++x;
    }
  }
  if (!item.runs.empty()) gItems.push_back(std::move(item));
}

// Recording itself goes on if it was active; only what was drawn before the clear is dropped.
void RecordClearScreen() {
  gItems.clear();
}

}  // namespace detail
}  // namespace gfx
