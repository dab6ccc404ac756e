// Casting a chart: from a moment of universal time, a clock zone and two places,
// the positions and motions of the fourteen bodies (Swiss Ephemeris), the house
// cusps for the birth place and the residence (the project's own house module
// with the chart program's constants), the sidereal-time base of st.dta and the
// body-to-house table of NPH.DTA. Pure computation: no file, no console.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/houses/cusp_set.h"
#include "astro/houses/houses.h"
#include "astro/swiss_ephemeris.h"

namespace natal {

// A place as the chart files hold it: the name (CP866) and the coordinates in the
// DD.MM form of geo.dta (degrees + minutes/100), east and north positive.
struct ChartPlace {
  std::string name;
  double longitude = 0;
  double latitude = 0;
};

// A date of the Gregorian calendar and a time of day in whole seconds.
struct CivilMoment {
  int year = 0, month = 0, day = 0;
  int secondsOfDay = 0;
};

// Seconds of universal time since 1970-01-01 0h (proleptic Gregorian).
using UtSeconds = std::int64_t;

UtSeconds UtOfLocal(const CivilMoment& local, int offsetSeconds);
CivilMoment LocalOfUt(UtSeconds ut, int offsetSeconds);
double JulianDayOfUt(UtSeconds ut);
UtSeconds UtOfJulianDay(double julianDayUt);  // to the nearest second

// The Gregorian date of a date of the Julian calendar.
CivilMoment GregorianOfJulianCalendar(int year, int month, int day);
bool ValidDate(int year, int month, int day, bool julianCalendar);

enum class ReturnKind { kNone, kSolar, kLunar };

struct CastRequest {
  std::string chartName;  // CP866
  UtSeconds moment = 0;
  // The clock's real offset from UT; the files get the nearest whole hour.
  int offsetSeconds = 0;
  ChartPlace birth;
  ChartPlace residence;
  bool residenceIsBirthPlace = false;
  int houseSystem = 1;
  ReturnKind kind = ReturnKind::kNone;
};

using NphRows = std::array<std::array<int, 16>, 16>;

struct CastChart {
  // What the files say of the moment: the whole-hour zone and the local clock of
  // that zone (date and time), which give back the exact universal time.
  int zoneHours = 0;
  CivilMoment clock;
  bool zoneRounded = false;  // the real offset was not a whole hour
  double julianDay = 0;      // UT
  astro::BodyPositions bodies{};
  houses::CuspSet natalCusps{};
  houses::CuspSet localCusps{};
  // What the house computation met at each place (the far north's fallbacks).
  houses::HouseReport natalHouses{};
  houses::HouseReport localHouses{};
  // st.dta: the base that makes the chart program's sum base + UT + longitude the
  // true local sidereal time of the moment.
  double siderealBase = 0;
  NphRows nph{};
};

struct CastResult {
  bool ok = false;
  std::string error;
  CastChart chart;
};

CastResult Cast(const CastRequest& request);

// The chart time of orgd.dta line 17 (H.MMSS) of a time of day, and the text
// with which it is written.
std::string ClockText(int secondsOfDay);
// The st.dta text of a base.
std::string SiderealBaseText(double base);

// The house (1..12) in which a longitude stands among the cusps.
int HouseOf(double longitude, const houses::CuspSet& cusps);

// NPH.DTA: each body linked to the house it stands in and to the houses whose
// cusps lie in the signs it rules (see the rulers in casting.cpp).
NphRows BodyHouseTable(const astro::BodyPositions& bodies, const houses::CuspSet& cusps);

}  // namespace natal
