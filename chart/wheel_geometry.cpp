/*
 * Converts ecliptic longitudes into wheel angles and pixels, and into sign, degrees and minutes. A
 * WheelFrame fixes the centre, direction and reference cusp; ScreenAngle measures a longitude from
 * that reference, and WheelPoint places the result.
 */
#include "chart/wheel_geometry.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/units.h"

namespace chart {
// Ties go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

WheelFrame MakeWheelFrame(int cx, int cy, int wheelDirection, const CuspSet& cusps) {
  WheelFrame frame;
  frame.cx = cx;
  frame.cy = cy;
  frame.direction = wheelDirection < 0 ? -1 : 1;
  // The ascendant (cusp 1) for d = +1, the descendant (cusp 7) for d = -1.
  frame.reference = cusps[4 - 3 * frame.direction];
  return frame;
}

WheelFrame MakeWheelFrame(const ChartState& state) {
  return MakeWheelFrame(state.centreX, state.centreY, state.settings.wheelDirection,
                        state.currentCusps);
}

double ScreenAngle(const WheelFrame& frame, double lambda) {
  // With direction -1 and reference 280, longitude 145 gives -225.
  return frame.direction * astro::Reduce360(lambda - frame.reference);
}

Pixel WheelPoint(const WheelFrame& frame, double radius, double theta) {
  const double radians = theta / astro::kDegreesPerRadian;
  return {frame.cx + RoundHalfEven(radius * std::cos(radians)),
          frame.cy + RoundHalfEven(radius * std::sin(radians))};
}

// Signs count from 0: 95.5 gives sign 3, 5 degrees, 30 minutes.
SignPosition PositionInSign(double lambda) {
  if (lambda < 0 || lambda >= 360.0) lambda = astro::Reduce360(lambda);
  SignPosition pos;
  pos.sign = static_cast<int>(std::trunc(lambda / 30.0));
  const double x = lambda - 30.0 * pos.sign;
  pos.degrees = static_cast<int>(std::trunc(x));
  pos.minutes = RoundHalfEven((x - std::trunc(x)) * 60.0);
  return pos;
}

}  // namespace chart
