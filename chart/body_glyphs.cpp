// The body glyphs and the centre emblem, drawn where the placement puts them.
#include "astro/glyph_placement.h"
#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "platform/graphics.h"

namespace chart {

void PlaceAndDrawBodyGlyphs(ChartState& state) {
  const GlyphLayout layout =
      PlaceBodyGlyphs(state.view.points, state.settings.showFlag, TrueLongitudes(state.chart));
  state.view.sortedBodies = layout.sorted;

  const WheelFrame frame = MakeWheelFrame(state);
  // The emblem is glyph 17 of the same planet set as the bodies, shifted 6 left and 9 up from the
  // wheel centre.
  PutGlyph(state.view.glyphs.planet, 17, frame.cx - 6, frame.cy - 9);
  gfx::SetColor(gfx::kWhite);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    // With the wheel point at 320,100 the glyph goes to 313,92 and its R to 325,103; a body with
    // zero daily motion gets no R.
    const Pixel at = WheelPoint(frame, glyph.radius, ScreenAngle(frame, glyph.longitude));
    const int x = at.x - 7;
    const int y = at.y - 8;
    PutGlyph(state.view.glyphs.planet, BodyGlyph(glyph.body), x, y);
    if (state.chart.bodies[glyph.body].dailyMotion < 0) gfx::OutTextXY(x + 12, y + 11, "R");
  }
}

}  // namespace chart
