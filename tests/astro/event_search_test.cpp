#include "astro/event_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace forecast {
namespace {

// Natal points at 15°: 15° from every aspect of a progressed point at a multiple of
// 30°, 5° from one at 10° or 20° beyond, so only the pairs a test sets up are in reach.
NatalChart SpreadNatal() {
  NatalChart natal;
  natal.bodyLongitude.fill(15.0);
  natal.natalCusp.fill(15.0f);
  return natal;
}

std::vector<AspectEvent> Only(const std::vector<AspectEvent>& events, int progressed) {
  std::vector<AspectEvent> found;
  for (const AspectEvent& e : events) {
    if (e.progressedPoint == progressed) found.push_back(e);
  }
  return found;
}

void ExpectEvent(const AspectEvent& e, int natal, int angle, int day, int month, int year) {
  EXPECT_EQ(e.natalPoint, natal);
  EXPECT_EQ(e.angle, angle);
  EXPECT_EQ(e.date.day, day);
  EXPECT_EQ(e.date.month, month);
  EXPECT_EQ(e.date.year, year);
}

TEST(FindAspectEvents, ApplyingAspectsAreDated) {
  NatalChart natal = SpreadNatal();
  ProgressedChart chart;           // every rate 0: no events but the ones set up
  chart.bodyLongitude[9] = 100.0;  // Sun, 1° a day
  chart.bodyMotion[9] = 1.0f;
  const CalendarDate start = Date(21, 3, 1995);  // day 80

  natal.bodyLongitude[5] = 159.5;  // Mars: 60° less 0.5, behind the sextile: separating
  EXPECT_TRUE(Only(FindAspectEvents(chart, natal, start, 1), 9).empty());

  natal.bodyLongitude[5] = 160.5;  // 0.5 before the sextile: 182.5 days, day 262
  const std::vector<AspectEvent> sun = Only(FindAspectEvents(chart, natal, start, 1), 9);
  ASSERT_EQ(sun.size(), 1u);
  ExpectEvent(sun[0], 5, 60, 19, 9, 1995);
}

TEST(FindAspectEvents, MoonReachesBeyondTheUsualOrb) {
  NatalChart natal = SpreadNatal();
  ProgressedChart chart;
  chart.bodyLongitude[8] = 300.0;  // Moon, 13.2° a day
  chart.bodyMotion[8] = 13.2f;
  natal.bodyLongitude[9] = 10.0;  // 70° ahead: 10° before the sextile, 276.5 days
  const std::vector<AspectEvent> moon =
      Only(FindAspectEvents(chart, natal, Date(1, 1, 1995), 1), 8);
  bool found = false;
  for (const AspectEvent& e : moon) {
    if (e.natalPoint != 9) continue;
    found = true;
    ExpectEvent(e, 9, 60, 4, 10, 1995);  // day 1 + 276.5 = 277: 4 October
  }
  EXPECT_TRUE(found);
}

TEST(FindAspectEvents, RetrogradeAndTheYearCarry) {
  NatalChart natal = SpreadNatal();
  ProgressedChart chart;
  chart.bodyLongitude[7] = 100.0;  // Mercury retrograde, natal Venus just behind it
  chart.bodyMotion[7] = -0.5f;
  natal.bodyLongitude[6] = 99.8;  // conjunction in 365 · 0.2 / 0.5 = 146 days
  chart.cusp[10] = 200.0f;        // cusp 10, one degree a degree of midheaven
  chart.cuspRate[10] = 1.0f;
  natal.bodyLongitude[4] = 290.0 + 30.5 / 365;  // square in 30.5 days
  const std::vector<AspectEvent> events = FindAspectEvents(chart, natal, Date(15, 12, 1995), 1);
  const std::vector<AspectEvent> mercury = Only(events, 7);
  ASSERT_EQ(mercury.size(), 1u);
  ExpectEvent(mercury[0], 6, 0, 9, 5, 1996);  // day 349 + 146 = 495: 130 of 1996
  const std::vector<AspectEvent> cusp = Only(events, 25);
  ASSERT_EQ(cusp.size(), 1u);
  ExpectEvent(cusp[0], 4, 90, 14, 1, 1996);       // day 379.5: 14 January of the next year
  EXPECT_EQ(events.front().progressedPoint, 25);  // in date order
}

TEST(FindAspectEvents, SameDateKeepsTheFoundOrder) {
  NatalChart natal = SpreadNatal();
  ProgressedChart chart;
  chart.bodyLongitude[9] = 100.0;
  chart.bodyMotion[9] = 1.0f;
  natal.bodyLongitude[5] = 160.5;
  chart.bodyLongitude[7] = 200.0;
  chart.bodyMotion[7] = 1.0f;
  natal.bodyLongitude[15] = 260.5;  // Proserpina is never searched
  natal.bodyLongitude[13] = 260.5;  // Lilith
  const std::vector<AspectEvent> events = FindAspectEvents(chart, natal, Date(21, 3, 1995), 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].progressedPoint, 7);  // Mercury is found before the Sun
  ExpectEvent(events[0], 13, 60, 19, 9, 1995);
  EXPECT_EQ(events[1].progressedPoint, 9);
  ExpectEvent(events[1], 5, 60, 19, 9, 1995);
}

TEST(FindAspectEvents, FastProgressionUsesItsBodyDivisor) {
  NatalChart natal = SpreadNatal();
  ProgressedChart chart;
  chart.bodyLongitude[9] = 100.0;
  chart.bodyMotion[9] = 1.0f;
  natal.bodyLongitude[5] = 161.0;  // 12 · 1.0 / 1.0 = 12 days
  const std::vector<AspectEvent> sun =
      Only(FindAspectEvents(chart, natal, Date(25, 2, 1996), 2), 9);
  ASSERT_EQ(sun.size(), 1u);
  ExpectEvent(sun[0], 5, 60, 8, 3, 1996);
}

// Progressed Sun at 100° moving 1° a day, natal Mars `diff` ahead of it: a conjunction
// dated 365 · diff days after the period start. The diffs are exact binary fractions,
// so the day numbers have no rounding to cross.
TEST(FindAspectEvents, DatesCarryIntoTheFollowingYears) {
  const struct {
    CalendarDate start;
    double diff;
    int day, month, year;
  } kCases[] = {
      {Date(21, 3, 1995), 0.0, 21, 3, 1995},            // exact now: the period start
      {Date(15, 12, 1995), 0.25, 15, 3, 1996},          // day 440.25: 75 of leap 1996
      {Date(15, 12, 1996), 0.044921875, 31, 12, 1996},  // day 366.4 of a leap year
      {Date(15, 12, 1996), 0.0625, 6, 1, 1997},         // day 372.8: 6 of 1997
      {Date(25, 12, 1995), 1.03125, 4, 1, 1997},        // day 735.4: over two year ends
      {Date(31, 12, 1996), 1.046875, 17, 1, 1998},      // day 748.1: 17 of 1998
  };
  for (const auto& c : kCases) {
    NatalChart natal = SpreadNatal();
    ProgressedChart chart;
    chart.bodyLongitude[9] = 100.0;
    chart.bodyMotion[9] = 1.0f;
    natal.bodyLongitude[5] = 100.0 + c.diff;
    const std::vector<AspectEvent> sun = Only(FindAspectEvents(chart, natal, c.start, 1), 9);
    ASSERT_EQ(sun.size(), 1u) << c.diff;
    ExpectEvent(sun[0], 5, 0, c.day, c.month, c.year);
  }
}

// Which aspects are in reach and applying: the orb (1.05 of the rate, and 2.5° but
// for the progressed Moon), the direction across 0° Aries, a zero rate.
TEST(FindAspectEvents, OrbAndDirection) {
  const struct {
    int point;  // progressed body
    double x;   // its longitude
    float s;    // its rate
    double y;   // natal Mars
    int angle;  // of the event, or -1 for none
  } kCases[] = {
      {9, 359.5, 1.0f, 0.3, 0},      // Mars ahead across 0°: applying
      {9, 0.3, 1.0f, 359.5, -1},     // Mars behind across 0°: separating
      {9, 100.0, -1.0f, 159.5, 60},  // retrograde, Mars ahead, short of the sextile
      {9, 100.0, -1.0f, 160.5, -1},  // retrograde, Mars ahead, past it: separating
      {7, 100.0, 3.0f, 162.6, -1},   // 2.6° within 1.05 · 3 but beyond 2.5°
      {8, 100.0, 3.0f, 162.6, 60},   // the Moon has no 2.5° limit
      {8, 100.0, 2.0f, 162.2, -1},   // ... but 1.05 of its rate
      {9, 75.0, 0.0f, 135.0, -1},    // exact, but standing still: never dated
  };
  for (const auto& c : kCases) {
    NatalChart natal = SpreadNatal();
    ProgressedChart chart;
    chart.bodyLongitude[static_cast<std::size_t>(c.point)] = c.x;
    chart.bodyMotion[static_cast<std::size_t>(c.point)] = c.s;
    natal.bodyLongitude[5] = c.y;
    const std::vector<AspectEvent> found =
        Only(FindAspectEvents(chart, natal, Date(1, 1, 1995), 1), c.point);
    if (c.angle < 0) {
      EXPECT_TRUE(found.empty()) << c.point << " " << c.x << " " << c.y;
    } else {
      ASSERT_EQ(found.size(), 1u) << c.point << " " << c.x << " " << c.y;
      EXPECT_EQ(found[0].natalPoint, 5);
      EXPECT_EQ(found[0].angle, c.angle);
    }
  }
}

}  // namespace
}  // namespace forecast
