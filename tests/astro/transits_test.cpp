#include "astro/transits.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "astro/bodies.h"
#include "astro/casting.h"

namespace forecast {
namespace {

// The library's own body numbers of the forecast slots that transit.
int SwissNumber(int slot) {
  switch (slot) {
    case 0:
      return SE_PLUTO;
    case 1:
      return SE_NEPTUNE;
    case 2:
      return SE_URANUS;
    case 3:
      return SE_SATURN;
    case 4:
      return SE_JUPITER;
    case 5:
      return SE_MARS;
    case 6:
      return SE_VENUS;
    case 7:
      return SE_MERCURY;
    case 9:
      return SE_SUN;
    default:
      return SE_MEAN_NODE;
  }
}

struct Sky {
  double longitude, speed;
};

Sky At(int slot, double julianDayUt) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  EXPECT_GE(swe_calc_ut(julianDayUt, SwissNumber(slot), SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0)
      << error;
  return {x[0], x[3]};
}

double Wrapped(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// (body, natal point, angle, year, month, day)
using Key = std::tuple<int, int, int, int, int, int>;

struct Found {
  std::set<Key> days;
  std::set<std::tuple<Key, bool>> withDirection;  // and whether the body moved backwards
};

// The independent search: every body every 6 hours from the start, each natal point and
// angle on both sides; a change of sign of the body's distance from the target between
// two samples is bisected on the library to 0.01 s and dated in the zone.
Found Scan(std::span<const int> bodies, const NatalPoints& natal, const TransitPeriod& period,
           double zoneHours) {
  Found found;
  const double step = 0.25;
  for (const int body : bodies) {
    std::vector<double> times;
    for (double t = period.startUt; t < period.endUt; t += step) times.push_back(t);
    times.push_back(period.endUt);
    std::vector<Sky> sky;
    for (const double t : times) sky.push_back(At(body, t));
    for (int n = 0; n < 28; ++n) {
      if (n == 10 || n == 12 || n == 14 || n == 15) continue;
      for (const int angle : {0, 30, 60, 90, 120, 150, 180}) {
        for (const int side : {1, -1}) {
          if (side == -1 && (angle == 0 || angle == 180)) continue;
          const double target = natal[static_cast<std::size_t>(n)] + side * angle;
          for (std::size_t k = 0; k + 1 < times.size(); ++k) {
            const double a = Wrapped(sky[k].longitude - target);
            const double b = Wrapped(sky[k + 1].longitude - target);
            if (std::fabs(a - b) > 90 || (a < 0) == (b < 0)) continue;
            double lo = times[k], hi = times[k + 1];
            while (hi - lo > 0.01 / 86400) {
              const double mid = (lo + hi) / 2;
              ((Wrapped(At(body, mid).longitude - target) < 0) == (a < 0) ? lo : hi) = mid;
            }
            const CalendarDate d = LocalDate(hi, zoneHours);
            const Key key{body, n, angle, d.year, d.month, d.day};
            found.days.insert(key);
            found.withDirection.insert({key, At(body, hi).speed < 0});
          }
        }
      }
    }
  }
  return found;
}

// A chart as natal casts it: Kyiv, 17 May 1972 7:45 in zone 3, living in Moscow.
NatalChart CastChart() {
  natal::CastRequest r;
  r.chartName = "TEST";
  r.moment = natal::UtOfLocal({1972, 5, 17, 7 * 3600 + 45 * 60}, 3 * 3600);
  r.offsetSeconds = 3 * 3600;
  r.birth = {"KIEV", 30.31, 50.27};
  r.residence = {"MOSCOW", 37.37, 55.45};
  const natal::CastResult cast = natal::Cast(r);
  EXPECT_TRUE(cast.ok) << cast.error;
  NatalChart chart;
  chart.timeZone = cast.chart.zoneHours;
  for (int k = 0; k < astro::kChartBodyCount; ++k) {
    chart.bodyLongitude[static_cast<std::size_t>(astro::ForecastSlotOfChartBody(k))] =
        cast.chart.bodies[static_cast<std::size_t>(k)].longitude;
  }
  for (std::size_t i = 1; i <= 12; ++i) {
    chart.natalCusp[i] = static_cast<float>(cast.chart.natalCusps[i]);
    chart.localCusp[i] = static_cast<float>(cast.chart.localCusps[i]);
  }
  return chart;
}

struct Report {
  std::vector<AspectEvent> events;
  Found found;
};

Report Search(int mode, const NatalChart& chart, const CalendarDate& start) {
  const TransitPeriod period = TransitPeriodOf(mode, start, chart.timeZone);
  const TransitSearch search = FindTransitPasses(TransitBodies(mode), TransitNatalPoints(chart),
                                                 period.startUt, period.endUt, chart.timeZone);
  EXPECT_TRUE(search.ok) << search.error;
  Report report;
  report.events = TransitEvents(search.passes, chart.timeZone);
  for (const AspectEvent& e : report.events) {
    const Key key{e.progressedPoint, e.natalPoint, e.angle, e.date.year, e.date.month, e.date.day};
    report.found.days.insert(key);
    report.found.withDirection.insert({key, e.retrograde});
  }
  return report;
}

// Our passes against the independent search: the same days, each with a pass made
// in the same direction.
void ExpectSameAsScan(int mode, const NatalChart& chart, const CalendarDate& start) {
  const Report report = Search(mode, chart, start);
  const Found scan = Scan(TransitBodies(mode), TransitNatalPoints(chart),
                          TransitPeriodOf(mode, start, chart.timeZone), chart.timeZone);
  EXPECT_EQ(report.found.days, scan.days);
  for (const auto& pass : report.found.withDirection) {
    EXPECT_TRUE(scan.withDirection.count(pass)) << std::get<0>(std::get<0>(pass));
  }
  EXPECT_TRUE(std::is_sorted(report.events.begin(), report.events.end(),
                             [](const AspectEvent& a, const AspectEvent& b) {
                               return std::tie(a.date.year, a.date.month, a.date.day) <
                                      std::tie(b.date.year, b.date.month, b.date.day);
                             }));
}

TEST(Transits, YearAgreesWithAScanOfTheLibraryAndHasTriplePasses) {
  const NatalChart chart = CastChart();
  ExpectSameAsScan(kYearTransitsMode, chart, Date(21, 3, 2025));
  // A retrograde loop over a natal aspect: three passes of one aspect, the middle
  // one backwards.
  std::map<std::tuple<int, int, int>, std::vector<bool>> loops;
  for (const AspectEvent& e : Search(kYearTransitsMode, chart, Date(21, 3, 2025)).events) {
    loops[{e.progressedPoint, e.natalPoint, e.angle}].push_back(e.retrograde);
  }
  int triples = 0;
  for (const auto& [aspect, directions] : loops) {
    if (directions == std::vector<bool>{false, true, false}) ++triples;
  }
  EXPECT_GE(triples, 3);
}

TEST(Transits, MonthWithMercurysStation) {
  // Mercury stands still on 21 April 2023 and moves backwards until 15 May.
  const CalendarDate start = Date(10, 4, 2023);
  const TransitPeriod period = TransitPeriodOf(kMonthTransitsMode, start, 3);
  ASSERT_GT(At(7, period.startUt).speed, 0);
  ASSERT_LT(At(7, period.endUt).speed, 0);
  const NatalChart chart = CastChart();
  ExpectSameAsScan(kMonthTransitsMode, chart, start);
  bool backwards = false;
  for (const AspectEvent& e : Search(kMonthTransitsMode, chart, start).events) {
    backwards = backwards || (e.progressedPoint == 7 && e.retrograde);
  }
  EXPECT_TRUE(backwards);
}

TEST(Transits, PassesBesideAStationAndAtIt) {
  // Jupiter stands still in November 2025 and turns back.
  double lo = JulianDay(2025, 11, 1), hi = JulianDay(2025, 11, 25);
  ASSERT_GT(At(4, lo).speed, 0);
  ASSERT_LT(At(4, hi).speed, 0);
  while (hi - lo > 1.0 / 86400) (At(4, (lo + hi) / 2).speed > 0 ? lo : hi) = (lo + hi) / 2;
  const double turn = At(4, lo).longitude;
  NatalChart chart = CastChart();
  const struct {
    double short_;  // how far the natal Moon lies short of where Jupiter turns, degrees
    int passes;
  } kCases[] = {{0.003, 2}, {1e-9, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.short_);
    chart.bodyLongitude[astro::kSlotMoon] = turn - c.short_;
    std::vector<AspectEvent> passes;
    for (const AspectEvent& e : Search(kYearTransitsMode, chart, Date(21, 3, 2025)).events) {
      if (e.progressedPoint == 4 && e.natalPoint == astro::kSlotMoon && e.angle == 0) {
        passes.push_back(e);
      }
    }
    // Reached a day or so before the station and again after it, backwards; at the
    // station itself (minutes apart, one day) a single pass.
    ASSERT_EQ(passes.size(), static_cast<std::size_t>(c.passes));
    EXPECT_FALSE(passes[0].retrograde);
    if (c.passes == 2) {
      EXPECT_TRUE(passes[1].retrograde);
      EXPECT_NE(passes[0].date.day, passes[1].date.day);
    }
  }
}

TEST(Transits, APassSecondsFromMidnightIsDatedByTheChartsClock) {
  NatalChart chart = CastChart();  // zone 3
  // The Sun in a month; Uranus in a year, near the Sun in April 1937, where the curve
  // through the samples is off by 7e-4° (minutes of Uranus's time).
  const struct {
    int mode, body;
    CalendarDate day, periodStart;
    double seconds;
    CalendarDate date;
  } kCases[] = {
      {kMonthTransitsMode, astro::kSlotSun, Date(10, 6, 2024), Date(1, 6, 2024), 4,
       Date(10, 6, 2024)},
      {kMonthTransitsMode, astro::kSlotSun, Date(10, 6, 2024), Date(1, 6, 2024), -4,
       Date(9, 6, 2024)},
      {kYearTransitsMode, astro::kChartUranus, Date(27, 4, 1937), Date(1, 1, 1937), 60,
       Date(27, 4, 1937)},
      {kYearTransitsMode, astro::kChartUranus, Date(27, 4, 1937), Date(1, 1, 1937), -60,
       Date(26, 4, 1937)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    const double midnight = JulianDay(c.day.year, c.day.month, c.day.day) - 3.0 / 24;
    // The natal Moon where the body stands at that moment: a conjunction.
    chart.bodyLongitude[astro::kSlotMoon] = At(c.body, midnight + c.seconds / 86400).longitude;
    // The pass on the right day and none on the day beside it (Uranus comes back in
    // December).
    const CalendarDate wrong = c.seconds > 0 ? LocalDate(midnight - 0.5, 3) : c.day;
    int right = 0, beside = 0;
    for (const AspectEvent& e : Search(c.mode, chart, c.periodStart).events) {
      if (e.progressedPoint != c.body || e.natalPoint != astro::kSlotMoon || e.angle != 0) continue;
      const auto date = std::tie(e.date.year, e.date.month, e.date.day);
      right += date == std::tie(c.date.year, c.date.month, c.date.day);
      beside += date == std::tie(wrong.year, wrong.month, wrong.day);
    }
    EXPECT_EQ(right, 1);
    EXPECT_EQ(beside, 0);
  }
}

TEST(Transits, PeriodsAndLocalDates) {
  const struct {
    int mode;
    CalendarDate start, end;
  } kPeriods[] = {
      {kMonthTransitsMode, Date(31, 1, 2024), Date(29, 2, 2024)},
      {kMonthTransitsMode, Date(15, 12, 2024), Date(15, 1, 2025)},
      {kYearTransitsMode, Date(21, 3, 2025), Date(21, 3, 2026)},
      {kYearTransitsMode, Date(29, 2, 2024), Date(28, 2, 2025)},
  };
  for (const auto& p : kPeriods) {
    const CalendarDate end = TransitPeriodEnd(p.mode, p.start);
    EXPECT_EQ(std::tie(end.year, end.month, end.day), std::tie(p.end.year, p.end.month, p.end.day));
  }
  // 0h of 1 January 2025 in zone 3 is 21h UT of the day before.
  const double newYear = JulianDay(2025, 1, 1) - 3.0 / 24;
  const CalendarDate after = LocalDate(newYear + 1.0 / 86400, 3);
  const CalendarDate before = LocalDate(newYear - 1.0 / 86400, 3);
  EXPECT_EQ(std::tie(after.year, after.month, after.day), std::make_tuple(2025, 1, 1));
  EXPECT_EQ(std::tie(before.year, before.month, before.day), std::make_tuple(2024, 12, 31));
}

}  // namespace
}  // namespace forecast
