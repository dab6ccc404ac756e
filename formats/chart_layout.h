// The layout of the chart files org1.dta and orgd.dta, shared by natal's writer and
// the readers: the numbers of their lines (counted from 0) and the codes they hold.
#pragma once

namespace formats {

// org1.dta line 16 holds the residence longitude, or one of these codes: the
// residence is the birth place, or the second place (lines 11 and 12).
inline constexpr float kResidenceAtBirthPlace = 200.0f;
inline constexpr float kResidenceAtSecondPlace = 300.0f;

// The ranges every reader of the chart files holds these values to, so that nothing
// absurd reaches the calculations: the zone in hours either way of universal time,
// a body's daily motion in degrees a day.
inline constexpr double kMaxZoneHours = 14;
inline constexpr double kMaxDailyMotion = 360;

// Lines of org1.dta.
inline constexpr int kOrg1Name = 0;  // the name, a comma, the kind of chart
inline constexpr int kOrg1BirthPlace = 2;
inline constexpr int kOrg1Zone = 3;
inline constexpr int kOrg1ResidenceLongitude = 10;  // DD.MM
inline constexpr int kOrg1ResidenceLatitude = 11;   // DD.MM
inline constexpr int kOrg1ResidencePlace = 12;

// Lines of orgd.dta: the name (or "solar", "lunar"), one line for each body from
// kOrgdFirstBody on, the date and the clock time.
inline constexpr int kOrgdName = 0;
inline constexpr int kOrgdFirstBody = 1;
inline constexpr int kOrgdDate = 15;
inline constexpr int kOrgdClock = 16;

}  // namespace formats
