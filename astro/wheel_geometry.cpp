/*
 * Turns longitudes into pixels and into sign positions. MakeWheelFrame fixes centre, direction and
 * reference longitude; ScreenAngle measures a longitude from that reference, and WheelPoint places
 * the angle on a circle. The sign functions need no frame.
 */
#include "astro/wheel_geometry.h"

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "astro/units.h"

namespace chart {
int RoundHalfEven(double value) {
  // The range tests below are false for NaN, which would then reach the cast; casting a value
  // outside int is undefined.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  if (r >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(r);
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

// With direction -1, a longitude 30 degrees past the reference gives -30, which cosine and sine
// take as it is.
double ScreenAngle(const WheelFrame& frame, double lambda) {
  return frame.direction * astro::Reduce360(lambda - frame.reference);
}

Pixel WheelPoint(const WheelFrame& frame, double radius, double theta) {
  const double radians = theta / astro::kDegreesPerRadian;
  return {frame.cx + RoundHalfEven(radius * std::cos(radians)),
          frame.cy + RoundHalfEven(radius * std::sin(radians))};
}

SignPosition PositionInSign(double lambda) {
  if (!std::isfinite(lambda)) lambda = 0;  // never taken from a file; kept safe
  if (lambda < 0 || lambda >= 360.0) lambda = astro::Reduce360(lambda);
  SignPosition pos;
  pos.sign = static_cast<int>(std::trunc(lambda / 30.0));
  const double x = lambda - 30.0 * pos.sign;
  pos.degrees = static_cast<int>(std::trunc(x));
  // Can give 60: 29.9999 leaves 0.9999 of a degree, or 59.994 minutes. Only ShownPosition carries
  // it.
  pos.minutes = RoundHalfEven((x - std::trunc(x)) * 60.0);
  return pos;
}

SignPosition ShownPosition(double lambda) {
  SignPosition pos = PositionInSign(lambda);
  // Minutes go first, since their carry can make the 30 degrees tested next.
  if (pos.minutes == 60) {
    pos.minutes = 0;
    ++pos.degrees;
  }
  if (pos.degrees == 30) {
    pos.degrees = 0;
    pos.sign = (pos.sign + 1) % 12;
  }
  return pos;
}

}  // namespace chart
