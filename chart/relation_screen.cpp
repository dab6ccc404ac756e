/*
 * Shows the aspects between the visible points as a staircase grid, with a table of the bodies'
 * houses in the free corner, and waits for the key that closes it. DrawAspectScreen takes the
 * points from GridPoints and the aspects from StateWheelAspects, and DrawGrid looks up each pair
 * among them. Nothing here changes the chart state, so the points, body order and aspect table
 * have to be filled before the screen opens.
 */
#include "chart/relation_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "astro/glyph_placement.h"
#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "chart/prompt_keys.h"
#include "chart/settings_screen.h"
#include "messages/chart.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

// The grid: a staircase of cells 40 x 26 pixels from (0, kGridTop); point r of the
// grid has its glyph in the cell (r, r) and its aspects to the points before it in
// the cells (r, 0..r-1).
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 26;
constexpr int kGridTop = 20;
// The houses table in the corner the staircase leaves free at the top right.
constexpr int kHousesX = 484;
constexpr int kHousesTop = 60;
// Fourteen bodies put the last row at 60 + 13 x 18 = 294. The staircase first passes x 484 in row
// 12, at y 20 + 12 x 26 = 332, so the two do not meet.
constexpr int kHousesRow = 18;
// With all 14 bodies, the ascendant and the midheaven the grid has 16 rows and ends at 20 + 16 x
// 26 = 436, above this line.
constexpr int kHelpY = 462;

void Text(int x, int y, int colour, std::string_view text) {
  gfx::SetColor(colour);
  gfx::OutTextXY(x, y, text);
}

std::string Number2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

void DrawPointLabel(const ChartState& state, int point, int x, int y) {
  if (point < kBodyCount) {
    PutGlyph(state.view.glyphs.planet, BodyGlyph(point), x + 13, y + 3);
  } else {
    Text(x + 12, y + 9, gfx::kLightCyan, point == kAscendantPoint ? "AS" : "MC");
  }
}

void DrawCell(const ChartState& state, const GridAspect& a, int x, int y) {
  // aspm.grf supplies images 0 to 6 for the first seven aspects; the rest come from aspj.grf,
  // where aspect 7 uses image 2.
  if (a.k < 7) {
    PutGlyph(state.view.glyphs.aspm, a.k, x + 2, y + 1);
  } else {
    PutGlyph(state.view.glyphs.aspj, a.k - 5, x + 1, y + 2);
  }
  Text(x + 31, y + 4, a.applying ? gfx::kWhite : gfx::kLightGray,
       a.applying ? kApplying.view() : kSeparating.view());
  // Aspect 0 has no line on the wheel, so it takes the light red of the conjunction circles
  // instead of a line's colour.
  const int colour = a.k == 0 ? gfx::kLightRed : AspectStyleOf(a.k, state.view.aspects[a.k]).colour;
  // An orb of ten degrees or more is cut at the cell's edge.
  gfx::SetViewPort(x, y, x + kCellWidth - 1, y + kCellHeight - 1, true);
  Text(1, 16, colour, OrbText(a.orb));
  // Back to the full screen: otherwise later drawing would be placed relative to this cell and
  // clipped to it.
  gfx::SetViewPort(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, true);
}

void DrawGrid(const ChartState& state, const std::vector<int>& points,
              const std::vector<GridAspect>& aspects) {
  const int n = static_cast<int>(points.size());
  for (int r = 0; r < n; ++r) {
    const int y = kGridTop + kCellHeight * r;
    for (int c = 0; c <= r; ++c) {
      const int x = kCellWidth * c;
      gfx::SetColor(gfx::kDarkGray);
      gfx::Rectangle(x, y, x + kCellWidth, y + kCellHeight);
      if (c == r) {
        DrawPointLabel(state, points[r], x, y);
        continue;
      }
      // The search below matches i and j separately, so the pair is put in order first, smaller
      // point as i.
      const int i = std::min(points[r], points[c]);
      const int j = std::max(points[r], points[c]);
      const auto found = std::find_if(aspects.begin(), aspects.end(),
                                      [&](const GridAspect& a) { return a.i == i && a.j == j; });
      if (found != aspects.end()) DrawCell(state, *found, x, y);
    }
  }
}

void DrawHouses(const ChartState& state, const std::vector<int>& points) {
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state.view.glyphs, kHousesX, 24, kHousesHeading);
  Text(kHousesX + 22, 42, gfx::kWhite, "Natal");
  if (state.chart.localSetPresent) Text(kHousesX + 76, 42, gfx::kWhite, "Local");
  int y = kHousesTop;
  for (const int point : points) {
    // The ascendant and midheaven get no row; skipping them before y advances leaves no gap.
    if (point >= kBodyCount) continue;
    const double longitude = state.chart.bodies[point].longitude;
    PutGlyph(state.view.glyphs.planet, BodyGlyph(point), kHousesX, y - 6);
    Text(kHousesX + 34, y, gfx::kWhite,
         Number2(HouseOfLongitude(longitude, state.chart.natalCusps)));
    if (state.chart.localSetPresent) {
      Text(kHousesX + 88, y, gfx::kWhite,
           Number2(HouseOfLongitude(longitude, state.chart.localCusps)));
    }
    y += kHousesRow;
  }
}

}  // namespace

bool IsAspectsKey(int key) {
  return IsLetterKey(kAspectsKey, key);
}

std::vector<GridAspect> StateWheelAspects(const ChartState& state) {
  BodyMotions motions{};
  for (int k = 0; k < kBodyCount; ++k) motions[k] = state.chart.bodies[k].dailyMotion;
  return WheelAspects(state.view.points, state.view.sortedBodies, TrueLongitudes(state.chart),
                      motions, state.view.aspects, state.settings.objectOrb,
                      state.settings.aspectOrb);
}

std::vector<int> GridPoints(const PointTable& wheelPoints) {
  std::vector<int> points;
  // The loop ends at the midheaven because the remaining cusps follow it in the table and have no
  // place in the grid.
  for (int p = 0; p <= kMidheavenPoint; ++p) {
    if (!IsHiddenPoint(wheelPoints[p])) points.push_back(p);
  }
  return points;
}

std::string OrbText(double orb) {
  int degrees = static_cast<int>(std::trunc(orb));
  int minutes = RoundHalfEven((orb - degrees) * 60);
  // Rounding can reach a full degree: 7.999 gives 7 degrees and 59.94 minutes, which rounds to 60
  // and is carried to 8 degrees 00 rather than shown as 7 degrees 60.
  if (minutes == 60) {
    ++degrees;
    minutes = 0;
  }
  char text[24];
  // 0xF8 is the degree sign in CP866, the code page of the screen texts.
  std::snprintf(text, sizeof text, "%d\xF8%02d'", degrees, minutes);
  return text;
}

void DrawAspectScreen(const ChartState& state, bool hints) {
  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state.view.glyphs, 0, 4, kAspectsTitle);
  DrawMixedText(state, 90, 2, state.chart.chartName);
  const std::vector<int> points = GridPoints(state.view.points);
  DrawGrid(state, points, StateWheelAspects(state));
  DrawHouses(state, points);
  if (hints) {
    gfx::SetColor(gfx::kWhite);
    DrawSettingsText(state.view.glyphs, 0, kHelpY, kAspectsBack);
  }
  gfx::SetColor(gfx::kWhite);
}

void RunAspectScreen(const ChartState& state) {
  DrawAspectScreen(state, true);
  for (;;) {
    const int key = kbd::ReadKey();
    // An extended key comes as 0 and then a scan code; reading the second here keeps it from being
    // taken for a letter.
    if (key == 0) {
      kbd::ReadKey();
      continue;
    }
    if (key == kbd::kEsc || IsAspectsKey(key)) break;
  }
  gfx::ClearDevice();
}

}  // namespace chart
