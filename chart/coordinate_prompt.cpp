#include "chart/coordinate_prompt.h"

#include <charconv>
#include <cmath>
#include <string>

#include "chart/glyph_draw.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace chart {

namespace {

constexpr int kStripTop = 450;
constexpr int kPromptStrip = 175;
constexpr int kMaxTyped = 5;

// One piece of a label: a rus.grf letter image (image > 0) or a character.
struct LabelPiece {
  int x;
  int image;
  char text;
};

// ШИРОТА (ГГ.ММ): latitude (degrees.minutes).
constexpr LabelPiece kLatitudeLabel[] = {
    {0, 26, 0}, {11, 10, 0}, {20, 18, 0},  {29, 16, 0}, {38, 20, 0},  {47, 1, 0},    {56, 0, '('},
    {65, 4, 0}, {74, 4, 0},  {83, 0, '.'}, {92, 14, 0}, {101, 14, 0}, {110, 0, ')'},
};
// ДОЛГОТА (ГГ.ММ): longitude (degrees.minutes).
constexpr LabelPiece kLongitudeLabel[] = {
    {0, 5, 0},    {11, 16, 0}, {20, 13, 0}, {29, 4, 0},   {38, 16, 0},  {47, 20, 0},  {56, 1, 0},
    {65, 0, '('}, {74, 4, 0},  {83, 4, 0},  {92, 0, '.'}, {101, 14, 0}, {110, 14, 0}, {121, 0, ')'},
};

template <std::size_t N>
void DrawLabel(const ChartState& state, const LabelPiece (&label)[N]) {
  for (const LabelPiece& piece : label) {
    if (piece.image > 0) {
      PutGlyph(state.view.glyphs.rus, piece.image, piece.x, kStripTop);
    } else {
      gfx::OutTextXY(piece.x, kStripTop, std::string_view(&piece.text, 1));
    }
  }
}

}  // namespace

void ClearCoordinateStrip(int right) {
  gfx::SetViewPort(0, kStripTop, right, gfx::GetMaxY(), true);
  gfx::ClearViewPort();
  gfx::SetViewPort(0, 0, gfx::GetMaxX(), gfx::GetMaxY(), true);
}

bool AcceptableCoordinate(std::string_view typed, Coordinate which) {
  std::string_view body = typed;
  if (!body.empty() && body.front() == '-') body.remove_prefix(1);
  // Without the point at most three digits: 5545 is no latitude of 55°45'.
  if (body.find('.') == std::string_view::npos && body.size() > 3) return false;
  const double limit = which == Coordinate::kLatitude ? 90 : 180;
  return std::fabs(dos::TextToReal(typed)) <= limit;
}

std::optional<double> PromptCoordinate(const ChartState& state, Coordinate which) {
  const int echoX = which == Coordinate::kLatitude ? 120 : 130;
  for (;;) {
    ClearCoordinateStrip(kPromptStrip);
    if (which == Coordinate::kLatitude) {
      DrawLabel(state, kLatitudeLabel);
    } else {
      DrawLabel(state, kLongitudeLabel);
    }
    // A leading minus (west, south) takes a place on the screen but does not count
    // among the five characters.
    std::string typed;
    int count = 0;
    int key = 0;
    do {
      key = kbd::ReadKey();
      if (key == 0) {
        kbd::ReadKey();  // the scan code of an extended key: ignored with it
        continue;
      }
      if (key == kbd::kEsc) return std::nullopt;
      const char c = static_cast<char>(key);
      const bool sign = c == '-' && typed.empty();
      if (sign || dos::IsDigit(c) || c == '.') {
        typed += c;
        if (!sign) ++count;
        gfx::MoveTo(8 * static_cast<int>(typed.size()) + echoX, kStripTop);
        gfx::OutText(std::string_view(&c, 1));
      }
    } while (count < kMaxTyped && key != kbd::kEnter);
    gfx::Delay(500);
    // An answer without a digit would store the place at 0: it is asked again.
    const bool digit = typed.find_first_of("0123456789") != std::string::npos;
    if (digit && AcceptableCoordinate(typed, which)) return dos::TextToReal(typed);
  }
}

}  // namespace chart
