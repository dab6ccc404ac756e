// The recorded picture as SVG, and the shapes both vector writers share.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/screen/vector_shapes.h"
#include "platform/vector_picture.h"

namespace gfx {
namespace detail {

bool IsPointLine(const VectorItem& line) {
  return line.x1 == line.x2 && line.y1 == line.y2;
}

// The major direction advances one pixel per step, so (ux, uy) is one step and half of it is added
// beyond each end. A line from (10,10) to (14,10) has 4 steps and ux 1: the stroke runs from x 10
// to 15 at y 10.5, covering pixels 10 to 14.
LineStroke StrokeOfLine(const VectorItem& line) {
  const double dx = line.x2 - line.x1;
  const double dy = line.y2 - line.y1;
  const double steps = std::max(std::fabs(dx), std::fabs(dy));
  const double length = std::hypot(dx, dy);
  LineStroke stroke;
  const double ux = steps > 0 ? dx / steps : 0;
  const double uy = steps > 0 ? dy / steps : 0;
  stroke.x1 = line.x1 + 0.5 - ux / 2;
  stroke.y1 = line.y1 + 0.5 - uy / 2;
  stroke.x2 = line.x2 + 0.5 + ux / 2;
  stroke.y2 = line.y2 + 0.5 + uy / 2;
  // A slanted stroke is thinner across its own direction than down a column. From (0,0) to (3,3)
  // the width is 3 / 4.243 = 0.707, which measures one pixel vertically.
  stroke.width = (length > 0 ? steps / length : 1) * (line.thick ? 3 : 1);
  const unsigned pattern = line.pattern & 0xFFFF;
  if (pattern == 0xFFFF) return stroke;
  // Length along the stroke for one pixel step: 1 for a horizontal line, about 1.414 for a 45
  // degree one.
  const double step = steps > 0 ? length / steps : 1;
  // A dash list begins with a drawn length, so the scan starts as on. If bit 15 is clear, the
  // first entry is 0: pattern 0x7FFF on a horizontal line gives 0, 1, 15. Pattern 0xF0F0 gives 4,
  // 4, 4, 4.
  bool on = true;
  int count = 0;
  for (int bit = 15; bit >= 0; --bit) {
    const bool set = (pattern >> bit) & 1;
    if (set != on) {
      stroke.dashes.push_back(count * step);
      on = !on;
      count = 0;
    }
    ++count;
  }
  stroke.dashes.push_back(count * step);
  // SVG repeats a list of odd length, which would swap on and off in every second round. A closing
  // gap of 0 keeps the list even and the period at 16 steps.
  if (stroke.dashes.size() % 2 != 0) stroke.dashes.push_back(0);
  return stroke;
}

// Clip bounds are inclusive, so the full screen ends at kScreenWidth - 1 and kScreenHeight - 1.
bool IsClipped(const VectorItem& item) {
  return item.clipX1 > 0 || item.clipY1 > 0 || item.clipX2 < kScreenWidth - 1 ||
         item.clipY2 < kScreenHeight - 1;
}

std::uint32_t ItemRgb(int colour, bool printable) {
  return printable ? PrintablePaletteRgb(colour) : PaletteRgb(colour);
}

// The three fixed decimals guarantee a point, so stripping zeros stops there: 100 goes through
// "100.000" and "100." to "100". A tiny negative such as -0.0001 becomes "-0" and is written as
// "0".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

}  // namespace detail

namespace {

using detail::Number;

std::string ColourText(int colour, bool printable) {
  char text[8];
  // The buffer holds exactly the hash, six digits and the terminator, so the colour must fit in 24
  // bits.
  std::snprintf(text, sizeof text, "#%06x",
                static_cast<unsigned>(detail::ItemRgb(colour, printable)));
  return text;
}

// The clip path of an item's area, defined where it is first used.
std::string ClipAttribute(const VectorItem& item, std::map<std::string, int>& clips,
                          std::string& out) {
  if (!detail::IsClipped(item)) return {};
  const std::string rect = "x=\"" + std::to_string(item.clipX1) + "\" y=\"" +
                           std::to_string(item.clipY1) + "\" width=\"" +
                           std::to_string(item.clipX2 - item.clipX1 + 1) + "\" height=\"" +
                           std::to_string(item.clipY2 - item.clipY1 + 1) + "\"";
  // The rectangle text is the key, so items with equal areas share one definition. The size is
  // taken before the insertion, which numbers new ids from 0; a known rectangle keeps its number.
  auto [it, added] = clips.emplace(rect, static_cast<int>(clips.size()));
  const std::string id = "c" + std::to_string(it->second);
  // This appends a complete element to the output, so the caller must ask for the attribute before
  // it begins writing the item's own element.
  if (added) out += "<clipPath id=\"" + id + "\"><rect " + rect + "/></clipPath>\n";
  return " clip-path=\"url(#" + id + ")\"";
}

void AppendPoint(const VectorItem& item, bool printable, const std::string& clip,
                 std::string& out) {
  out += "<rect x=\"" + std::to_string(item.x1) + "\" y=\"" + std::to_string(item.y1) +
         "\" width=\"1\" height=\"1\" fill=\"" + ColourText(item.colour, printable) + "\"" + clip +
         "/>\n";
}

void AppendLine(const VectorItem& item, bool printable, const std::string& clip, std::string& out) {
  // With butt ends a stroke of no length paints nothing, so a single pixel has to be a filled
  // rectangle.
  if (detail::IsPointLine(item)) {
    AppendPoint(item, printable, clip, out);
    return;
  }
  const detail::LineStroke s = detail::StrokeOfLine(item);
  out += "<line x1=\"" + Number(s.x1) + "\" y1=\"" + Number(s.y1) + "\" x2=\"" + Number(s.x2) +
         "\" y2=\"" + Number(s.y2) + "\" stroke=\"" + ColourText(item.colour, printable) +
         "\" stroke-width=\"" + Number(s.width) + "\"";
  if (!s.dashes.empty()) {
    out += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < s.dashes.size(); ++i) {
      out += (i > 0 ? " " : "") + Number(s.dashes[i]);
    }
    out += "\"";
  }
  out += clip + "/>\n";
}

// One path per colour: every run a rectangle on whole pixels.
void AppendPixels(const VectorItem& item, bool printable, std::string& out) {
  // Grouping by colour changes the order of the runs, which is harmless because the runs recorded
  // in one item do not overlap. They also lie within the item's area already, so no clip is
  // applied.
  std::map<int, std::string> paths;
  for (const PixelRun& run : item.runs) {
    // A run on row 7 from x 3 to 5 becomes "M3 7h3v1h-3z", a box three wide and one high.
    paths[run.colour] += "M" + std::to_string(run.x1) + " " + std::to_string(run.y) + "h" +
                         std::to_string(run.x2 - run.x1 + 1) + "v1h-" +
                         std::to_string(run.x2 - run.x1 + 1) + "z";
  }
  for (const auto& [colour, d] : paths) {
    out += "<path fill=\"" + ColourText(colour, printable) + "\" d=\"" + d + "\"/>\n";
  }
}

}  // namespace

std::string SvgText(bool printable) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" "
      "viewBox=\"0 0 640 480\" shape-rendering=\"crispEdges\" fill=\"none\" "
      "stroke-linecap=\"butt\">\n";
  out += "<rect width=\"640\" height=\"480\" fill=\"" + ColourText(0, printable) + "\"/>\n";
  // One map serves the whole document, which keeps the clip ids unique in it.
  std::map<std::string, int> clips;
  // Items are written in recording order, because later SVG elements paint over earlier ones just
  // as later drawing did.
  for (const VectorItem& item : VectorItems()) {
    if (item.kind == VectorKind::kPixels) {
      AppendPixels(item, printable, out);
      continue;
    }
    const std::string clip = ClipAttribute(item, clips, out);
    if (item.kind == VectorKind::kLine) {
      AppendLine(item, printable, clip, out);
    } else if (item.x2 == 0) {
      AppendPoint(item, printable, clip, out);  // a circle of radius 0 is its centre
    } else if (item.x2 > 0) {
      // The half pixel moves the centre from the pixel's corner to its middle. For circles x2
      // holds the radius, and a negative one draws nothing.
      out += "<circle cx=\"" + Number(item.x1 + 0.5) + "\" cy=\"" + Number(item.y1 + 0.5) +
             "\" r=\"" + std::to_string(item.x2) + "\" stroke=\"" +
             ColourText(item.colour, printable) + "\" stroke-width=\"1\"" + clip + "/>\n";
    }
  }
  return out + "</svg>\n";
}

namespace detail {

// Binary mode keeps the bytes as given. A short write and a failed close both count as failure,
// since buffered text may reach the disk only on closing.
bool WriteTextFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!(written && closed)) std::remove(path.c_str());
  return written && closed;
}

}  // namespace detail

bool WriteSvg(const std::string& path, bool printable) {
  return detail::WriteTextFile(path, SvgText(printable));
}

}  // namespace gfx
