// Geometry of the chart wheel: screen angles of longitudes, points on the wheel,
// rounding, and the position of a longitude inside its sign.
#pragma once

#include <array>

#include "astro/houses/cusp_set.h"

namespace chart {

using houses::CuspSet;

// The PointTable: the bodies 0..13, then the ascendant, the midheaven and the
// other cusps (cusps 2..9, 11, 12), longitudes in degrees. The show flags of the
// settings use the same numbers, kOtherCuspsPoint standing for all other cusps.
constexpr int kAscendantPoint = 14;
constexpr int kMidheavenPoint = 15;
constexpr int kOtherCuspsPoint = 16;
constexpr int kPointCount = 26;
constexpr double kHiddenPoint = 500.0;
using PointTable = std::array<double, kPointCount>;

// Radii of the wheel, in pixels: four circles, the zodiac band between 178 and 206.
constexpr int kOuterRadius = 230;  // also where the lines of cusps other than angles end
constexpr int kHouseRingRadius = 206;
constexpr int kZodiacRingRadius = 178;
constexpr int kInnerRadius = 115;
// Sign dividers cross the band and one pixel more, so they meet the 206 circle.
constexpr int kSignDividerOuterRadius = 207;
constexpr int kSignFillRadius = 190;   // the flood-fill seed inside each sign
constexpr int kSignGlyphRadius = 192;  // the sign glyphs' centres
constexpr int kHouseNumberRadius = 218;
constexpr int kCuspLineInnerRadius = 170;
constexpr int kAngleLineOuterRadius = 250;  // the four angles reach out to their labels
constexpr int kBodyTickLength = 3;          // inside the zodiac ring and outside the inner circle

// Round to the nearest integer, halves to the even neighbour; a value beyond the
// range of int is held at its end, and one that is no number gives 0.
int RoundHalfEven(double value);
// A PointTable entry above 360 is a hidden point.
inline bool IsHiddenPoint(double point) {
  return point > 360.0;
}

// The orientation of one wheel: centre, direction d (+1 clockwise zodiac with the
// ascendant at the right, -1 counter-clockwise with it at the left) and the
// reference longitude at screen angle 0.
struct WheelFrame {
  int cx = 374;
  int cy = 239;
  int direction = 1;
  double reference = 0;
};

// The frame of the wheel drawn from the current cusps. A wheelDirection other
// than +1 or -1 draws as its sign: negative values as -1, the rest as +1.
WheelFrame MakeWheelFrame(int cx, int cy, int wheelDirection, const CuspSet& cusps);

// Screen angle in degrees (growing clockwise on the screen) of longitude lambda.
double ScreenAngle(const WheelFrame& frame, double lambda);

struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};
// The point at `radius` and screen angle `theta` (degrees).
Pixel WheelPoint(const WheelFrame& frame, double radius, double theta);

// Sign (0 = Aries .. 11 = Pisces), degrees and minutes of a longitude. A
// longitude of exactly 360 (a derived cusp) shows as 0 degrees 0 minutes Aries.
struct SignPosition {
  int sign = 0;
  int degrees = 0;
  int minutes = 0;
};
SignPosition PositionInSign(double lambda);
// The same as the side tables write it: 60 rounded minutes carry into the degree,
// 30 degrees into the next sign (29.9999 in Aries shows 0 degrees 0 minutes in
// Taurus, 359.9996 shows 0 degrees 0 minutes in Aries).
SignPosition ShownPosition(double lambda);

}  // namespace chart
