// The planets' step of the ephemeris, Mercury to Pluto side by side, by lane sets:
// plain doubles, or vectors of four (AVX2) or eight (AVX-512) lanes chosen at run
// time. The calculation itself is
// in ephemeris_lane_kernel.h.
#pragma once

namespace forecast::lanes {

inline constexpr int kPlanetLanes = 8;  // Mercury .. Pluto

// The working values of the eight planets for one instant, lane k = planet k + 1.
struct PlanetInput {
  double L[kPlanetLanes];       // mean longitude, degrees, reduced
  double M[kPlanetLanes];       // mean anomaly, degrees, reduced
  double e[kPlanetLanes];       // eccentricity
  double a[kPlanetLanes];       // semimajor axis, AU
  double i[kPlanetLanes];       // inclination, degrees
  double node[kPlanetLanes];    // ascending node, degrees
  double deltaR[kPlanetLanes];  // AU, added to the radius vector
  double deltaL[kPlanetLanes];  // degrees, added to the geocentric longitude
  double final[kPlanetLanes];   // degrees, added last (Pluto's decade correction)
  double sunLongitude = 0;      // degrees, not reduced
  double sunRadius = 0;         // AU
};

// The ways of evaluating the lanes.
enum class LaneSet { kScalar, kAvx2, kAvx512 };

// Geocentric longitudes of the eight planets (degrees), by the given lane set.
void PlanetLongitudes(LaneSet set, const PlanetInput& in, double out[kPlanetLanes]);

// The planets' step by one lane set. Each lane set is instantiated in its own file, built for
// its instruction set, and nowhere else.
template <LaneSet set>
void PlanetLanes(const PlanetInput& in, double out[kPlanetLanes]);
extern template void PlanetLanes<LaneSet::kScalar>(const PlanetInput&, double*);
extern template void PlanetLanes<LaneSet::kAvx2>(const PlanetInput&, double*);
extern template void PlanetLanes<LaneSet::kAvx512>(const PlanetInput&, double*);

// True when the processor and the build have the instruction set.
bool LaneSetAvailable(LaneSet set);

}  // namespace forecast::lanes
