// Conjunction circles and aspect lines across the inner circle.
#include "astro/angular_relations.h"
#include "chart/chart_screen.h"
#include "platform/graphics.h"

namespace chart {

namespace {

// Draws the aspect as a chord between its two points on the inner circle; the aspect's index and
// its table entry together decide colour and stroke.
void DrawAspectLine(const WheelFrame& frame, const PointTable& points, const AspectLine& line,
                    double entry) {
  const Pixel p = WheelPoint(frame, kInnerRadius, ScreenAngle(frame, points[line.i]));
  const Pixel q = WheelPoint(frame, kInnerRadius, ScreenAngle(frame, points[line.j]));
  const AspectStyle style = AspectStyleOf(line.k, entry);
  gfx::SetColor(style.colour);
  switch (style.stroke) {
    case AspectStroke::kDouble:
      // The same line one pixel to the right gives a stroke two pixels wide on steep chords; on
      // nearly level ones the two largely overlap.
      gfx::Line(p.x + 1, p.y, q.x + 1, q.y);
      gfx::Line(p.x, p.y, q.x, q.y);
      break;
    case AspectStroke::kTriple:
      gfx::Line(p.x + 1, p.y, q.x + 1, q.y);
      gfx::Line(p.x, p.y, q.x, q.y);
      // The extra copy one pixel down thickens level chords too, which the shift to the right
      // hardly does.
      gfx::Line(p.x, p.y + 1, q.x, q.y + 1);
      break;
    case AspectStroke::kDashed:
      gfx::SetLineStyle(gfx::kDashedLn, 0, gfx::kNormWidth);
      gfx::Line(p.x, p.y, q.x, q.y);
      break;
    case AspectStroke::kDottedThick:
      gfx::SetLineStyle(gfx::kDottedLn, 0, gfx::kThickWidth);
      gfx::Line(p.x, p.y, q.x, q.y);
      break;
  }
  // Colour and line style stay set in the graphics library, so without this reset the next shape
  // would come out coloured, dashed or thick.
  gfx::SetColor(gfx::kWhite);
  gfx::SetLineStyle(gfx::kSolidLn, 0, gfx::kNormWidth);
}

}  // namespace

void DrawAspects(const ChartState& state) {
  const WheelFrame frame = MakeWheelFrame(state);
  const ObjectOrbs& objectOrb = state.settings.objectOrb;
  for (const ConjunctionCircle& circle :
       FindConjunctionCircles(state.view.sortedBodies, state.view.points,
                              TrueLongitudes(state.chart), objectOrb, state.view.aspects)) {
    // A conjunction is a circle, not a chord: its centre lies in the direction of mid,
    // centreRadius away from the wheel's centre.
    const Pixel centre = WheelPoint(frame, circle.centreRadius, ScreenAngle(frame, circle.mid));
    gfx::SetColor(gfx::kLightRed);
    gfx::Circle(centre.x, centre.y, circle.radius);
    gfx::SetColor(gfx::kWhite);
  }
  for (const AspectLine& line : FindAspectLines(state.view.points, state.view.aspects, objectOrb,
                                                state.settings.aspectOrb)) {
    DrawAspectLine(frame, state.view.points, line, state.view.aspects[line.k]);
  }
}

}  // namespace chart
