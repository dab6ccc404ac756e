/*
 * Builds the list of aspects between the points of a wheel and finds the house that holds a
 * longitude. WheelAspects takes pairs from the aspect lines, then from the conjunction circles,
 * and passes both through MakeGridAspect, which measures orb and direction on true longitudes. The
 * two sources are appended in that order, without sorting or a check for repeated pairs.
 */
#include "astro/relation_grid.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"

namespace chart {
namespace {

// Separation of point j from point i in (-180, 180].
double SignedSeparation(double from, double to) {
  const double d = astro::Reduce360(to - from);
  return d > 180.0 ? d - 360.0 : d;
}

GridAspect MakeGridAspect(int i, int j, int k, double angle, const PointTable& truePoints,
                          const BodyMotions& dailyMotion) {
  // Points numbered from kBodyCount up have no entry in the motion table and count as stationary.
  const auto motion = [&](int p) { return p < kBodyCount ? dailyMotion[p] : 0.0; };
  const double separation = SignedSeparation(truePoints[i], truePoints[j]);
  GridAspect a;
  a.i = i;
  a.j = j;
  a.k = k;
  a.angle = angle;
  a.orb = std::fabs(std::fabs(separation) - angle);
  a.applying = IsApplying(separation, angle, motion(i), motion(j));
  return a;
}

}  // namespace

// True while the distance closes on the angle: at separation -58, angle 60 and motions 1 and 0,
// deviation is -2 and growth +1, so the aspect applies. An exact aspect or equal motions give
// false.
bool IsApplying(double separation, double angle, double firstMotion, double secondMotion) {
  const double distance = std::fabs(separation);
  const double deviation = distance - angle;
  // How fast the distance grows: the relative motion, turned with the separation.
  const double growth = (separation < 0 ? -1.0 : 1.0) * (secondMotion - firstMotion);
  return deviation * growth < 0;
}

std::vector<GridAspect> WheelAspects(const PointTable& wheelPoints, const SortedBodies& sorted,
                                     const BodyLongitudes& trueLongitude,
                                     const BodyMotions& dailyMotion, const AspectTable& aspects,
                                     const ObjectOrbs& objectOrb, const AspectOrbs& aspectOrb) {
  PointTable truePoints = wheelPoints;
  for (int k = 0; k < kBodyCount; ++k) {
    // Hidden points keep their wheel value.
    if (!IsHiddenPoint(wheelPoints[k])) truePoints[k] = trueLongitude[k];
  }
  std::vector<GridAspect> grid;
  for (const AspectLine& line : FindAspectLines(wheelPoints, aspects, objectOrb, aspectOrb)) {
    grid.push_back(MakeGridAspect(line.i, line.j, line.k, std::fabs(aspects[line.k]), truePoints,
                                  dailyMotion));
  }
  for (const ConjunctionCircle& circle :
       FindConjunctionCircles(sorted, wheelPoints, trueLongitude, objectOrb, aspects)) {
    for (std::size_t a = 0; a < circle.run.size(); ++a) {
      for (std::size_t b = a + 1; b < circle.run.size(); ++b) {
        // A run holds indexes into `sorted`, not body numbers; ordering the two gives i < j.
        const int p = std::min(sorted[circle.run[a]], sorted[circle.run[b]]);
        const int q = std::max(sorted[circle.run[a]], sorted[circle.run[b]]);
        if (p == q) continue;
        const double distance = std::fabs(SignedSeparation(truePoints[p], truePoints[q]));
        // Sharing a circle is not enough: each pair must also be within its own orb.
        if (distance > PairOrb(objectOrb, p, q) + kOrbTolerance) continue;
        grid.push_back(MakeGridAspect(p, q, 0, 0.0, truePoints, dailyMotion));
      }
    }
  }
  return grid;
}

// Each house includes its starting cusp and excludes the next. Measuring from the cusp handles the
// wrap: with cusps 350 and 20, longitude 5 gives 15 < 30. Returns 0 when no house matches.
int HouseOfLongitude(double longitude, const houses::CuspSet& cusps) {
  const double lambda = astro::Reduce360(longitude);
  for (int i = 1; i <= 12; ++i) {
    const double start = astro::Reduce360(cusps[i]);
    const double width = astro::Reduce360(cusps[i % 12 + 1] - start);
    if (astro::Reduce360(lambda - start) < width) return i;
  }
  return 0;
}

}  // namespace chart
