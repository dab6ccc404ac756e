// The recorded picture as a one-page PDF: the same shapes as the SVG, in points
// (one point a pixel), y turned to run downwards as on the screen.
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen/vector_shapes.h"
#include "platform/vector_picture.h"

namespace gfx {
namespace {

using detail::Number;

// Turns the recorded items into PDF drawing operators and wraps them in a complete file.
// PageContents walks the items in order, building text from the fragments that the small helpers
// return; Deflated packs that text, and PdfText puts it into the page's objects and adds the
// cross-reference table. Coordinates stay in screen pixels throughout, because the page starts
// with a matrix that flips y. The operator given with a colour decides its use: "rg" sets the fill
// colour, "RG" the stroke colour.
std::string Rgb(int colour, bool printable, const char* op) {
  const std::uint32_t rgb = detail::ItemRgb(colour, printable);
  return Number(((rgb >> 16) & 255) / 255.0) + " " + Number(((rgb >> 8) & 255) / 255.0) + " " +
         Number((rgb & 255) / 255.0) + " " + op + "\n";
}

// Only adds the rectangle to the path; the caller has to follow it with an operator that fills it
// or clips to it.
std::string Rect(int x, int y, int width, int height) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
         std::to_string(height) + " re\n";
}

// Four Bezier quarters around the centre of the pixel (cx, cy).
std::string CirclePath(double cx, double cy, double r) {
  // Distance of the control points from the ends of each quarter, which makes the curve nearly a
  // true circle; radius 10 gives about 5.52.
  const double k = 0.5522847498 * r;
  const auto p = [](double x, double y) { return Number(x) + " " + Number(y) + " "; };
  return p(cx + r, cy) + "m\n" + p(cx + r, cy + k) + p(cx + k, cy + r) + p(cx, cy + r) + "c\n" +
         p(cx - k, cy + r) + p(cx - r, cy + k) + p(cx - r, cy) + "c\n" + p(cx - r, cy - k) +
         p(cx - k, cy - r) + p(cx, cy - r) + "c\n" + p(cx + k, cy - r) + p(cx + r, cy - k) +
         p(cx + r, cy) + "c\nS\n";
}

std::string Stroke(const VectorItem& item, bool printable) {
  if (item.kind == VectorKind::kCircle) {
    // For a circle x2 is the radius. As on the screen, a negative one draws nothing and 0 draws a
    // single pixel.
    if (item.x2 < 0) return {};
    if (item.x2 == 0)
      return Rgb(item.colour, printable, "rg") + Rect(item.x1, item.y1, 1, 1) + "f\n";
    // Width and dashes are set again because an earlier line may have left its own in force.
    return Rgb(item.colour, printable, "RG") + "1 w [] 0 d\n" +
           CirclePath(item.x1 + 0.5, item.y1 + 0.5, item.x2);
  }
  if (detail::IsPointLine(item)) {
    return Rgb(item.colour, printable, "rg") + Rect(item.x1, item.y1, 1, 1) + "f\n";
  }
  const detail::LineStroke s = detail::StrokeOfLine(item);
  std::string out = Rgb(item.colour, printable, "RG") + Number(s.width) + " w [";
  // With no dashes the brackets stay empty, which means a solid line.
  for (std::size_t i = 0; i < s.dashes.size(); ++i) out += (i > 0 ? " " : "") + Number(s.dashes[i]);
  out += "] 0 d\n" + Number(s.x1) + " " + Number(s.y1) + " m " + Number(s.x2) + " " + Number(s.y2) +
         " l S\n";
  return out;
}

std::string PageContents(bool printable) {
  // The matrix maps y to 480 - y, so screen row 0 is at the top of the page. The ground is painted
  // first, as later shapes cover earlier ones.
  std::string out =
      "1 0 0 -1 0 480 cm 0 J\n" + Rgb(0, printable, "rg") + Rect(0, 0, 640, 480) + "f\n";
  for (const VectorItem& item : VectorItems()) {
    if (item.kind == VectorKind::kPixels) {
      int colour = -1;
      for (const PixelRun& run : item.runs) {
        // Neighbouring runs of one colour share a path and a single fill: colours 4, 4, 2 give two
        // fills. The start value -1 means that no path is open yet.
        if (run.colour != colour) {
          if (colour >= 0) out += "f\n";
          colour = run.colour;
          out += Rgb(colour, printable, "rg");
        }
        // Both ends of a run are inclusive: 3 to 5 is 3 wide.
        out += Rect(run.x1, run.y, run.x2 - run.x1 + 1, 1);
      }
      if (colour >= 0) out += "f\n";
      continue;
    }
    const bool clipped = detail::IsClipped(item);
    // A PDF clip can only shrink, so "q" saves the state and "Q" restores it; otherwise the clip
    // would also cut the items that follow.
    if (clipped) {
      out += "q " +
             Rect(item.clipX1, item.clipY1, item.clipX2 - item.clipX1 + 1,
                  item.clipY2 - item.clipY1 + 1) +
             "W n\n";
    }
    out += Stroke(item, printable);
    if (clipped) out += "Q\n";
  }
  return out;
}

std::string Deflated(const std::string& text) {
  // Room for the worst case; compress2 then sets size to the length really used, and the string is
  // cut to it. A failure gives an empty string.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                9) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace

std::string PdfText(bool printable) {
  const std::string stream = Deflated(PageContents(printable));
  // An object's number is its place in this list plus one, so the order has to match references
  // such as "4 0 R".
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 640 480] /Resources << >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n" +
          stream + "\nendstream",
  };
  // The bytes above 127 in the second line mark the file as binary.
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so that the offset points at its number.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // The count includes the free entry 0, so four objects give 5.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // Each entry has to be exactly 20 bytes, line end included, since readers find entries by
    // position.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

bool WritePdf(const std::string& path, bool printable) {
  // The bytes must reach the file unchanged, or the stream and the offsets no longer fit.
  return detail::WriteTextFile(path, PdfText(printable));
}

}  // namespace gfx
