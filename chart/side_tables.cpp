// The body table, the cusp tables and the header at the left and top of the
// chart screen, and the mixed Latin and Cyrillic text they use.
#include <algorithm>
#include <cstdio>
#include <string>

#include "astro/houses/houses.h"
#include "astro/wheel_geometry.h"
#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "messages/chart.h"
#include "platform/cp866.h"
#include "platform/graphics.h"

namespace chart {
namespace {

constexpr char kDegreeSign[] = "\xF8";
// The chart files hold cusps to four decimals: equal houses read back are 30° apart
// to within the rounding of two of them.
constexpr double kCuspFileTolerance = 0.00011;

// The width DrawMixedText gives the text: 10 pixels a Cyrillic letter, 8 the others.
int MixedTextWidth(std::string_view text) {
  int width = 0;
  for (const char ch : text) width += IsCyrillicLetter(static_cast<unsigned char>(ch)) ? 10 : 8;
  return width;
}

std::string Field3(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

}  // namespace

int RusImageIndex(int code) {
  if (code >= 128 && code <= 133) return code - 127;
  if (code >= 134 && code <= 159) return code - 126;
  // The letters after Е take the images from 8 on; image 7 is Ё.
  if (code == 240 || code == 241) return 7;
  return -1;
}

std::string ChartTimeText(double chartTime) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.4f", chartTime);
  return text;
}

void DrawMixedText(const ChartState& state, int x, int y, std::string_view text) {
  gfx::SetColor(gfx::kWhite);
  for (const char ch : text) {
    const int code = static_cast<unsigned char>(ch);
    if (IsCyrillicLetter(code)) {
      PutGlyph(state.view.glyphs.rus,
               RusImageIndex(dos::UpperCp866(static_cast<unsigned char>(code))), x, y);
      x += 10;
    } else {
      gfx::OutTextXY(x, y + 2, std::string_view(&ch, 1));
      x += 8;
    }
  }
}

void DrawBodyTable(const ChartState& state) {
  for (int k = 0; k < kBodyCount; ++k) {
    const int y = 20 * k;
    const SignPosition pos = ShownPosition(state.view.points[k]);
    PutGlyph(state.view.glyphs.planet, BodyGlyph(k), 0, y + 1);
    gfx::OutTextXY(10, y + 6, Field3(pos.degrees));
    gfx::OutTextXY(34, y + 6, kDegreeSign);
    gfx::OutTextXY(36, y + 6, Field3(pos.minutes));
    gfx::OutTextXY(60, y + 6, "'");
    PutGlyph(state.view.glyphs.sign, pos.sign + 1, 70, y);
    if (state.chart.bodies[k].dailyMotion < 0) gfx::OutTextXY(87, y + 6, "R");
  }
}

void DrawCuspTables(const ChartState& state) {
  // The minutes field always begins with a blank, so the degree sign under it shows.
  const auto row = [&state](int x, int i, double cusp) {
    const int y = 20 * i;
    const SignPosition pos = ShownPosition(cusp);
    gfx::OutTextXY(x, y + 280, Field3(pos.degrees));
    gfx::OutTextXY(x + 23, y + 280, kDegreeSign);
    gfx::OutTextXY(x + 23, y + 280, Field3(pos.minutes));
    gfx::OutTextXY(x + 46, y + 280, "'");
    PutGlyph(state.view.glyphs.sign, pos.sign + 1, x + 52, y + 274);
  };
  gfx::OutTextXY(20, 285, "Natal");
  for (int i = 1; i <= 6; ++i) {
    PutGlyph(state.view.glyphs.rome, i, 0, 20 * i + 278);
    row(9, i, state.chart.natalCusps[i]);
  }
  if (!state.chart.localSetPresent) return;
  gfx::OutTextXY(80, 285, "Local");
  for (int i = 1; i <= 6; ++i) row(70, i, state.chart.localCusps[i]);
}

void DrawHeader(const ChartState& state) {
  DrawMixedText(state, 110, 2, state.chart.chartName);
  gfx::OutTextXY(110, 20, state.chart.dateLine);
  // Koch or Placidus drawn as equal houses (the far north) says so; the longer name
  // moves left to stay on the screen.
  const bool fallback =
      (state.chart.houseSystem == houses::kKoch || state.chart.houseSystem == houses::kPlacidus) &&
      houses::AreEqualHouses(state.view.currentCusps, kCuspFileTolerance);
  int x = state.view.centreX + 220 - (state.chart.houseSystem / 2) * 105;
  std::string name = state.view.houseSystemName;
  if (fallback) {
    name += kEqualFallback;
    x = std::min(x, gfx::GetMaxX() + 1 - MixedTextWidth(name));
  }
  DrawMixedText(state, x, 2, name);
  gfx::OutTextXY(110, 40, ChartTimeText(state.chart.chartTime));
}

}  // namespace chart
