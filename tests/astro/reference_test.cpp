// The ephemeris against an independent analytic reference (Swiss Ephemeris in its
// built-in Moshier mode, no data files), 1900 to 2050 every 97 days.
//
// Time scale: the theory's polynomials are in dynamical time but the program feeds
// them the Julian day of 0h UT. So the reference is asked for the same Julian day
// number taken as TT: that measures the theory itself. The difference to the true
// UT instant (ΔT, at most about 70 s in this range) is a property of how the
// program uses the theory, not an error of it; for the Moon it would add up to
// 0.01°. The reference is asked for geometric positions referred to the mean
// equinox of date (no light time, aberration or nutation), as the theory gives them.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris.h"

namespace forecast {
namespace {

constexpr int kFlags = SEFLG_MOSEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NONUT;

// Signed difference a − b of two longitudes, in (−180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double ReferenceLongitude(double jd, int body) {
  double xx[6] = {};
  char error[256] = {};
  const int rc = swe_calc(jd, body, kFlags, xx, error);
  EXPECT_GE(rc, 0) << error;
  return xx[0];
}

struct BodyBound {
  const char* name;
  int planetNumber;  // index into PositionSet::longitude, 0 for the node
  int referenceBody;
  double maxError;  // degrees, measured maximum over the range with some margin
};

// Bounds: what this theory achieves against the reference over 1900-2050 (measured
// maximum in the comment, bound a little above it). They are tight enough that one
// wrong coefficient of a large term (such as Jupiter A sin V, 0.33°) fails. Pluto's
// fixed orbit drifts after 2000, where its decade correction stays constant.
const BodyBound kBounds[] = {
    {"Sun", kSun, SE_SUN, 0.010},              // 0.0083
    {"Moon", kMoon, SE_MOON, 0.090},           // 0.0749; 0.0854 sampled more densely
    {"Mercury", kMercury, SE_MERCURY, 0.018},  // 0.0157
    {"Venus", kVenus, SE_VENUS, 0.028},        // 0.0249
    {"Mars", kMars, SE_MARS, 0.055},           // 0.0497
    {"Jupiter", kJupiter, SE_JUPITER, 0.016},  // 0.0143
    {"Saturn", kSaturn, SE_SATURN, 0.035},     // 0.0314
    {"Uranus", kUranus, SE_URANUS, 0.013},     // 0.0118
    {"Neptune", kNeptune, SE_NEPTUNE, 0.012},  // 0.0103
    {"Pluto", kPluto, SE_PLUTO, 0.40},         // 0.3839 (2050)
    {"mean node", 0, SE_MEAN_NODE, 0.0025},    // 0.0020
};
// Mean sidereal time, seconds of time (measured 0.112 s). The reference switches to a
// long-term model from 2050, so the comparison stops there.
constexpr double kMaxSiderealSeconds = 0.15;
constexpr double kSiderealEndJd = 2469807.5;  // 2050 January 1

class ReferenceTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { swe_close(); }
};

TEST_F(ReferenceTest, LongitudesFrom1900To2050) {
  double maxError[std::size(kBounds)] = {};
  std::string worstDate[std::size(kBounds)];
  double maxSidereal = 0;
  int dates = 0;

  int year = 1900;
  int dayNumber = 1;
  while (year <= 2050) {
    const MonthDay md = MonthAndDay(year, dayNumber);
    const PositionSet pos = ComputePositions(year, md.month, md.day);
    const double jd = JulianDay(year, md.month, md.day);
    const std::string date =
        std::to_string(year) + "-" + std::to_string(md.month) + "-" + std::to_string(md.day);
    for (std::size_t b = 0; b < std::size(kBounds); ++b) {
      const double ours =
          kBounds[b].planetNumber == 0 ? pos.moonNode : pos.longitude[kBounds[b].planetNumber];
      const double error =
          std::abs(AngleDifference(ours, ReferenceLongitude(jd, kBounds[b].referenceBody)));
      if (error > maxError[b]) {
        maxError[b] = error;
        worstDate[b] = date;
      }
    }
    if (jd < kSiderealEndJd) {
      double stError = std::abs(pos.siderealTime0h - swe_sidtime0(jd, 0, 0)) * 3600;
      if (stError > 43200) stError = 86400 - stError;
      maxSidereal = std::max(maxSidereal, stError);
    }

    ++dates;
    const YearDay next = CarryDayNumber(year, dayNumber + 97);
    year = next.year;
    dayNumber = next.dayNumber;
  }

  EXPECT_GT(dates, 560);
  for (std::size_t b = 0; b < std::size(kBounds); ++b) {
    std::printf("%-10s max error %.5f deg on %s\n", kBounds[b].name, maxError[b],
                worstDate[b].c_str());
    EXPECT_LE(maxError[b], kBounds[b].maxError) << kBounds[b].name << " on " << worstDate[b];
  }
  std::printf("sidereal time max error %.4f s\n", maxSidereal);
  EXPECT_LE(maxSidereal, kMaxSiderealSeconds);
}

}  // namespace
}  // namespace forecast
