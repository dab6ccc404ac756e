// Arithmetic of a chart moment: clock times H.MMSS, coordinates DD.MM, universal
// time, the local sidereal angle and the given-midheaven shift of the chart time.
#pragma once

namespace chart {

// Brings an hour value that left the day by less than a day back into 0..24 (a
// value of exactly 24 stays); the date never changes.
double WrapDay(double hours);
// Universal time (decimal hours) of a clock time in decimal hours in `zone`.
double UniversalTime(double clockHours, double zone);

// Local sidereal angle (radians, 0..2π) from the sidereal time base of st.dta
// (hours), the universal time (hours) and the east longitude (degrees).
double LocalSiderealAngle(double baseHours, double universalHours, double longitude);

// The RAMC (radians) at which the ecliptic degree `midheaven` culminates.
double MidheavenSiderealAngle(double midheaven, double obliquity);

// The chart recast for a given midheaven: new sidereal angle, new clock time and
// how far body 8 moves.
struct GivenMidheavenMoment {
  double siderealAngle;  // radians
  double clockHours;     // the new clock time, decimal hours 0..24
  double chartTime;      // the same as H.MMSS
  double body8Shift;     // degrees: half a degree per hour of clock-time change
};
// theta: the sidereal angle of the chart moment; universalHours: its universal
// time; the clock time is universal time + zone.
GivenMidheavenMoment GivenMidheaven(double midheaven, double theta, double universalHours,
                                    double zone, double obliquity);

}  // namespace chart
