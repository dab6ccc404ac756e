// The screen as vector graphics. While recording is on, every drawing operation is
// also kept as an item: lines and circles with their geometry, everything made of
// pixels (text, images, fills, bars, cleared areas) as runs of pixels in the colour
// they left on the screen. The items, painted in order, give the framebuffer's
// picture; they are written as SVG or PDF, sharp at any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// A horizontal run of pixels x1..x2 of row y (screen coordinates, inclusive).
struct PixelRun {
  int y = 0;
  int x1 = 0;
  int x2 = 0;
  int colour = 0;
};

enum class VectorKind { kLine, kCircle, kPixels };

struct VectorItem {
  VectorKind kind = VectorKind::kPixels;
  int colour = 0;
  // kLine: the two ends; kCircle: the centre in (x1, y1) and the radius in x2.
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  unsigned pattern = 0xFFFF;  // lines: one bit per pixel step, high bit first
  bool thick = false;
  // The area the operation was clipped to (screen coordinates, inclusive).
  int clipX1 = 0;
  int clipY1 = 0;
  int clipX2 = 0;
  int clipY2 = 0;
  std::vector<PixelRun> runs;  // kPixels
};

// Starts a new recording (the list is emptied); clearing the whole screen empties
// it again, since nothing before it shows.
void StartVectorRecording();
void StopVectorRecording();
const std::vector<VectorItem>& VectorItems();

// The recorded picture as an SVG document of 640 x 480 pixels: coordinates on pixel
// centres, shape-rendering="crispEdges", the screen's colours or the printable ones.
std::string SvgText(bool printable);
// The same picture as a one-page PDF of 640 x 480 points.
std::string PdfText(bool printable);
// Write the two files; false on failure (no file is left behind).
bool WriteSvg(const std::string& path, bool printable);
bool WritePdf(const std::string& path, bool printable);

// Writes the framebuffer as a PNG enlarged `scale` times (1..kLargestPngScale) by
// whole pixels; false for another scale.
constexpr int kLargestPngScale = 16;
bool WriteScaledPng(const std::string& path, bool printable, int scale);

}  // namespace gfx
