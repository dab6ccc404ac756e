#include "forecast/aspect_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace forecast {
namespace {

CalendarDate Date(int day, int month, int year) {
  CalendarDate d;
  d.day = day;
  d.month = month;
  d.year = year;
  return d;
}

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

}  // namespace
}  // namespace forecast
