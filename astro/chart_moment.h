// Arithmetic of a chart moment: clock times H.MMSS, coordinates DD.MM, universal
// time, the local sidereal angle and the given-midheaven shift of the chart time.
#pragma once

namespace chart {

// Brings an hour value that left the day by less than a day back into 0..24 (a
// value of exactly 24 stays); the date never changes.
double WrapDay(double hours);
// Universal time (decimal hours) of a clock time in decimal hours in a zone.
double UniversalTime(double clockHours, double zoneHours);

// Local sidereal angle (radians, 0..2π) from the sidereal time base of st.dta
// (hours), the universal time (hours) and the east longitude (degrees).
double LocalSiderealAngle(double baseHours, double universalHours, double longitudeDegrees);

// The RAMC (radians) at which the ecliptic degree `midheavenDegrees` culminates.
double MidheavenSiderealAngle(double midheavenDegrees, double obliquityRadians);

// One sidereal day in solar hours (23 h 56 min 4.09 s).
constexpr double kSiderealDayHours = 24 * 0.9972695664235307;

// The chart recast for a given midheaven: new sidereal angle, new clock time and
// how many hours the clock time moved.
struct GivenMidheavenMoment {
  double siderealAngle;  // radians
  double clockHours;     // the new clock time, decimal hours 0..24
  double chartTime;      // the same as H.MMSS
  double hoursMoved;     // new clock time less the old one, on the same date
};
// thetaRadians: the sidereal angle of the chart moment; universalHours: its universal
// time; the clock time is universal time + zone. A shift that leaves the chart's
// date is wrapped by one sidereal day, so the new time is a culmination of the
// given degree on that date.
GivenMidheavenMoment GivenMidheaven(double midheavenDegrees, double thetaRadians,
                                    double universalHours, double zoneHours,
                                    double obliquityRadians);

}  // namespace chart
