/*
 * Turns a moment of universal time into chart values, with the house angles built from the rounded
 * numbers a reader of the chart files gets. Cast leads: it fixes the zone and clock, takes the
 * bodies from the Swiss Ephemeris, derives the sidereal base, then the cusps of both places and
 * last the body-to-house table. Later steps read fields filled by earlier ones, so the order
 * matters. The helpers keep no state.
 */
#include "astro/casting.h"

#include <date/date.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "astro/bodies.h"
#include "astro/calendar.h"
#include "astro/chart_moment.h"
#include "astro/houses/houses.h"
#include "astro/obliquity.h"
#include "astro/sexagesimal.h"

namespace natal {

namespace {

constexpr std::int64_t kDay = 86400;
constexpr double kUnixEpochJulianDay = 2440587.5;

// Rulers of the signs Aries .. Pisces as body slots (-1: none): the modern
// rulers, with Mars beside Pluto for Scorpio, Saturn beside Uranus for Aquarius
// and Proserpina beside Mercury for Virgo.
constexpr int kRulers[12][2] = {{5, -1}, {6, -1}, {7, -1}, {8, -1}, {9, -1}, {7, 15},
                                {6, -1}, {0, 5},  {4, -1}, {3, -1}, {2, 3},  {1, -1}};

}  // namespace

UtSeconds UtOfLocal(const CivilMoment& local, int offsetSeconds) {
  const date::sys_days day{date::year{local.year} / local.month / local.day};
  return static_cast<UtSeconds>(day.time_since_epoch().count()) * kDay + local.secondsOfDay -
         offsetSeconds;
}

CivilMoment LocalOfUt(UtSeconds ut, int offsetSeconds) {
  const UtSeconds local = ut + offsetSeconds;
  // Floor division keeps the seconds of the day in 0..86399 before 1970 too: -1 with offset 0
  // gives day -1 and second 86399, the end of 1969-12-31.
  const std::int64_t days = forecast::FloorDiv(local, kDay);
  const date::year_month_day ymd{date::sys_days{date::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(local - days * kDay)};
}

double JulianDayOfUt(UtSeconds ut) {
  return kUnixEpochJulianDay + static_cast<double>(ut) / kDay;
}

UtSeconds UtOfJulianDay(double julianDayUt) {
  // Rounding absorbs the error of a double of this size, some tens of microseconds, so a whole
  // second from JulianDayOfUt comes back unchanged.
  return static_cast<UtSeconds>(std::llround((julianDayUt - kUnixEpochJulianDay) * kDay));
}

// Counts in years that begin in March, so the leap day comes last; a is 1 for January and
// February. For 1 January 1900, y is 6699, m is 10 and the day number 2415033, which is 13 January
// 1900. The time of day comes back as 0.
CivilMoment GregorianOfJulianCalendar(int year, int month, int day) {
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  const long dayNumber = day + (153 * m + 2) / 5 + 365L * y + y / 4 - 32083;
  const date::year_month_day ymd{date::sys_days{date::days{dayNumber - 2440588}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), 0};
}

bool ValidDate(int year, int month, int day, bool julianCalendar) {
  if (month < 1 || month > 12 || day < 1) return false;
  if (!julianCalendar) {
    return date::year_month_day{date::year{year} / month / day}.ok();
  }
  static constexpr int kLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Centuries are leap years here too: 29 February 1900 passes, but fails in the Gregorian branch.
  if (month == 2 && day == 29) return year % 4 == 0;
  return day <= kLength[month - 1];
}

std::string ClockText(int secondsOfDay) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60,
                secondsOfDay % 60);
  return text;
}

std::string SiderealBaseText(double base) {
  char text[32];
  std::snprintf(text, sizeof text, "%.8f", base);
  return text;
}

namespace {
// The value a reader of the chart files gets from a text written above.
double ValueOfText(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

int HouseOf(double longitude, const houses::CuspSet& cusps) {
  for (int h = 1; h <= 12; ++h) {
    const double start = cusps[h];
    const double end = cusps[h % 12 + 1];
    // Reducing both differences lets a house span 0 degrees Aries: from 350 to 20 the width is 30,
    // and longitude 5 lies 15 into it. A body exactly on a cusp belongs to the house that begins
    // there.
    const double width = astro::Reduce360(end - start);
    if (astro::Reduce360(longitude - start) < width) return h;
  }
  // Reached when no arc holds the longitude, for instance when all cusps coincide and the widths
  // are 0.
  return 1;
}

NphRows BodyHouseTable(const astro::BodyPositions& bodies, const houses::CuspSet& cusps) {
  NphRows rows{};
  for (int k = 0; k < astro::kBodyCount; ++k) {
    rows[astro::ForecastSlotOfChartBody(k)][HouseOf(bodies[k].longitude, cusps)] = 1;
  }
  rows[astro::kSlotSouthNode]
      [HouseOf(astro::Reduce360(bodies[astro::kChartNode].longitude + 180), cusps)] = 1;
  for (int h = 1; h <= 12; ++h) {
    // A cusp at 215 gives sign 7, so slots 0 and 5 are both linked to this house.
    const int sign = static_cast<int>(astro::Reduce360(cusps[h]) / 30) % 12;
    for (const int slot : kRulers[sign]) {
      if (slot >= 0) rows[slot][h] = 1;
    }
  }
  // The forecast sets these two entries of Lilith's row whatever the file holds.
  rows[astro::kSlotLilith][8] = 1;
  rows[astro::kSlotLilith][13] = 8;
  return rows;
}

CastResult Cast(const CastRequest& request) {
  CastResult result;
  CastChart& c = result.chart;
  // The forecast takes the zone as a whole number of hours: the clock of the
  // nearest whole-hour zone gives both programs the exact universal time.
  c.zoneHours = static_cast<int>(std::lround(request.offsetSeconds / 3600.0));
  c.zoneRounded = c.zoneHours * 3600 != request.offsetSeconds;
  // An offset of 5 h 30 min becomes zone 6, since lround takes halves away from zero; this clock
  // then runs 30 minutes ahead of the local one and may show the next date.
  c.clock = LocalOfUt(request.moment, c.zoneHours * 3600);
  c.julianDay = JulianDayOfUt(request.moment);

  const astro::SwissResult check = astro::CheckSwissEphemeris(c.julianDay);
  if (!check.ok) {
    result.error = check.error;
    return result;
  }
  const astro::SwissResult bodies = astro::SwissBodies(c.julianDay, c.bodies);
  if (!bodies.ok) {
    result.error = bodies.error;
    return result;
  }

  // The universal time as the chart program forms it from the written clock
  // time and zone; the base makes base + that time the true sidereal time.
  const double chartTime = ValueOfText(ClockText(c.clock.secondsOfDay));
  const double universal = chart::UniversalTime(astro::HoursFromClock(chartTime), c.zoneHours);
  // fmod keeps the sign of the difference: sidereal time 3 less universal time 20 gives -17,
  // raised to 7, and 7 + 20 is 3 again modulo 24.
  double base = std::fmod(astro::SwissSiderealTime(c.julianDay) - universal, 24.0);
  if (base < 0) base += 24;
  // Read back from its eight-decimal text so that the cusps below rest on the written base.
  c.siderealBase = ValueOfText(SiderealBaseText(base));

  const double obliquity = astro::ChartObliquity(c.clock.year, c.clock.month, c.clock.day);
  const double rho = houses::kChartHouseConstants.degreesPerRadian;
  auto cast = [&](const ChartPlace& place, houses::CuspSet& cusps) {
    const double theta = chart::LocalSiderealAngle(c.siderealBase, universal,
                                                   astro::DegreesFromDdMm(place.longitude));
    return houses::ComputeHouses(theta, astro::DegreesFromDdMm(place.latitude) / rho,
                                 request.houseSystem, obliquity, houses::kChartHouseConstants,
                                 cusps);
  };
  c.natalHouses = cast(request.birth, c.natalCusps);
  if (request.residenceIsBirthPlace) {
    c.localCusps = c.natalCusps;
    c.localHouses = c.natalHouses;
  } else {
    c.localHouses = cast(request.residence, c.localCusps);
  }
  // The table uses the natal cusps alone, so the residence does not affect it.
  c.nph = BodyHouseTable(c.bodies, c.natalCusps);
  result.ok = true;
  return result;
}

}  // namespace natal
