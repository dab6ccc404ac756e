// The horoscope wheel: circles, zodiac ring, house cusps and body ticks.
#include <cmath>

#include "astro/angles.h"
#include "astro/wheel_geometry.h"
#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "platform/graphics.h"

namespace chart {
namespace {

// Draws the horoscope wheel from one WheelFrame, which DrawWheel builds and hands to each step.
// WheelPoint turns radius and angle into pixels throughout, so a new centre or direction reaches
// every part. The circles come first, then the zodiac ring, whose fills need them as borders, then
// cusps and body ticks. Lines and labels use the white that DrawWheel sets at the start.
void LineAt(const WheelFrame& frame, double theta, double r1, double r2) {
  const Pixel a = WheelPoint(frame, r1, theta);
  const Pixel b = WheelPoint(frame, r2, theta);
  gfx::Line(a.x, a.y, b.x, b.y);
}

void DrawZodiacRing(const ChartState& state, const WheelFrame& frame) {
  for (int s = 0; s < 12; ++s)
    LineAt(frame, ScreenAngle(frame, 30.0 * s), kZodiacRingRadius, kSignDividerOuterRadius);

  // The ascendant's sign and every second sign from it are filled in colour 13.
  const int ascendantSign = PositionInSign(state.view.currentCusps[1]).sign;
  // Each fill starts in the middle of a sign and spreads until it meets white, so the dividers
  // above must already be closed. With the ascendant in sign 9, the odd signs are coloured.
  for (int s = 0; s < 12; ++s) {
    const int colour = (s - ascendantSign + 12) % 2 == 0 ? gfx::kLightMagenta : gfx::kBlack;
    const Pixel seed = WheelPoint(frame, kSignFillRadius, ScreenAngle(frame, 30.0 * s + 15));
    gfx::SetFillStyle(gfx::kSolidFill, colour);
    gfx::FloodFill(seed.x, seed.y, gfx::kWhite);
  }

  gfx::SetFillStyle(gfx::kSolidFill, gfx::kWhite);  // the library's default again

  // The glyphs follow the fills, which would otherwise have their white pixels in the way.
  for (int s = 1; s <= 12; ++s) {
    const Pixel at = WheelPoint(frame, kSignGlyphRadius, ScreenAngle(frame, 30.0 * (s - 1) + 15));
    PutGlyph(state.view.glyphs.sign, s, at.x - 7, at.y - 10);
  }
}

void DrawCusps(const ChartState& state, const WheelFrame& frame) {
  const CuspSet& cusps = state.view.currentCusps;
  for (int i = 1; i <= 12; ++i) {
    const double theta = ScreenAngle(frame, cusps[i]);
    const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
    const Pixel p = WheelPoint(frame, kCuspLineInnerRadius, theta);
    const Pixel q = WheelPoint(frame, angle ? kAngleLineOuterRadius : kOuterRadius, theta);
    for (int dx = -1; dx <= 1; ++dx) gfx::Line(p.x + dx, p.y, q.x + dx, q.y);
    // Shifting a line sideways does not thicken a horizontal one, and the reference cusp (1 or 7)
    // lies at angle 0, so these two get a copy one pixel lower.
    if (i == 1 || i == 7) gfx::Line(p.x, p.y + 1, q.x, q.y + 1);

    if (i == 7) gfx::OutTextXY(q.x - 10, q.y - 10, "DSC");
    if (i == 1) gfx::OutTextXY(q.x - 10, q.y - 10, "ASC");
    if (i == 10) gfx::OutTextXY(q.x + 7, q.y + 8, "MC");
    if (i == 4) gfx::OutTextXY(q.x + 5, q.y - 14, "IC");

    // The house number sits in the middle of its house.
    double width = cusps[i == 12 ? 1 : i + 1] - cusps[i];
    // A house across 0° gives a negative difference: from 350 to 20 is -330, corrected to 30.
    if (width < 0) width += 360.0;
    double offset = astro::Reduce360(cusps[i] - cusps[1]);
    // The offset counts from cusp 1, but with negative direction the frame counts from cusp 7,
    // half a circle away.
    if (frame.direction < 0) offset += 180.0;
    const Pixel at = WheelPoint(frame, kHouseNumberRadius, frame.direction * (offset + width / 2));
    PutGlyph(state.view.glyphs.rome, i, at.x - 8, at.y - 6);
  }
}

void DrawBodyTicks(const ChartState& state, const WheelFrame& frame) {
  for (int k = 0; k < kBodyCount; ++k) {
    if (state.settings.showFlag[k] == 0) continue;
    const double theta = ScreenAngle(frame, state.view.points[k]);
    // Two strokes a quarter of a degree apart make each tick thicker.
    for (const double t : {theta, theta + 0.25}) {
      LineAt(frame, t, kZodiacRingRadius - kBodyTickLength, kZodiacRingRadius);
      LineAt(frame, t, kInnerRadius + kBodyTickLength, kInnerRadius);
    }
  }
}

}  // namespace

void DrawWheel(const ChartState& state) {
  const WheelFrame frame = MakeWheelFrame(state);
  gfx::SetColor(gfx::kWhite);
  for (const int r : {kOuterRadius, kHouseRingRadius, kZodiacRingRadius, kInnerRadius}) {
    gfx::Circle(frame.cx, frame.cy, r);
  }
  DrawZodiacRing(state, frame);
  DrawCusps(state, frame);
  DrawBodyTicks(state, frame);
}

}  // namespace chart
