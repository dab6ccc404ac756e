// The shapes of recorded items as both vector writers draw them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vector_picture.h"

namespace gfx::detail {

// A recorded line as a stroke through pixel centres that covers the pixels the
// line drew: it reaches half a pixel step beyond both ends (butt ends), and its
// width makes every step across the line's major direction one pixel wide (three
// for a thick line). The dashes follow the pattern bit for bit, one step each.
struct LineStroke {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double width = 1;
  std::vector<double> dashes;  // on, off, on, ...; empty for a solid line
};
LineStroke StrokeOfLine(const VectorItem& line);
// A line of no length is the one pixel it drew.
bool IsPointLine(const VectorItem& line);

// A clip area other than the whole screen.
bool IsClipped(const VectorItem& item);

// "#rrggbb" of a colour index, in the screen's or the printable palette.
std::uint32_t ItemRgb(int colour, bool printable);
// A number with at most three decimals, no trailing zeros.
std::string Number(double value);

// Writes a whole file; false on failure, and then no file is left behind.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace gfx::detail
