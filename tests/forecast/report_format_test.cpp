/*
 * Checks the text that the forecast reports are built from: zodiac positions, chart columns, event
 * marks and lines, text file names and the order of events. The functions get hand-made charts,
 * events and house tables and are compared with literal values, with no console, files or
 * ephemeris involved. One house table feeds both the mark of an event and the names of its texts,
 * but the two treat negative entries differently. Expected Russian text is written in UTF-8 and
 * converted before comparing, since the reports are in CP866.
 */
#include "forecast/report_format.h"

#include <gtest/gtest.h>

#include "forecast/tables.h"
#include "platform/cp866.h"

namespace forecast {
namespace {

// CP866 has one byte a letter, so byte counts such as size() and substr(0, 8) are also column
// counts.
std::string Cp(std::string_view utf8) {
  return dos::Utf8ToCp866(utf8);
}

AspectEvent Event(int progressed, int natal, int angle) {
  return {progressed, natal, angle, Date(5, 3, 1995)};
}

constexpr int kCusp = kFirstCuspPoint - 1;  // kCusp + h is the cusp of house h

// Rounding comes before the split into signs, so it can carry over. A cusp goes to whole minutes:
// 29.995 is 29° 59.7', which becomes 0° of sign 2, and 359.995 wraps round to sign 1.
TEST(AngleInSign, CuspsAndBodies) {
  const struct {
    float longitude;
    int degrees, minutes, sign;
  } kCusps[] = {
      {359.995f, 0, 0, 1}, {100.5f, 10, 30, 4}, {30.0f, 0, 0, 2},
      {29.995f, 0, 0, 2},  {0.25f, 0, 15, 1},   {359.5f, 29, 30, 12},
  };
  for (const auto& c : kCusps) {
    const SignPosition p = CuspInSign(c.longitude);
    EXPECT_EQ(p.degrees, c.degrees) << c.longitude;
    EXPECT_EQ(p.minutes, c.minutes) << c.longitude;
    EXPECT_EQ(p.sign, c.sign) << c.longitude;
  }
  // Bodies go to whole seconds: 29.9998 is 0.72" short of 30° and stays at 29 59 59, while 29.9999
  // is 0.36" short and becomes 0° of sign 2.
  const struct {
    double longitude;
    int degrees, minutes, seconds, sign;
  } kBodies[] = {
      {29.9998, 29, 59, 59, 1}, {29.9999, 0, 0, 0, 2},   {37.5041667, 7, 30, 15, 2},
      {359.99999, 0, 0, 0, 1},  {123.456, 3, 27, 22, 5}, {0.0, 0, 0, 0, 1},
  };
  for (const auto& b : kBodies) {
    const SignPosition p = BodyInSign(b.longitude);
    EXPECT_EQ(p.degrees, b.degrees) << b.longitude;
    EXPECT_EQ(p.minutes, b.minutes) << b.longitude;
    EXPECT_EQ(p.seconds, b.seconds) << b.longitude;
    EXPECT_EQ(p.sign, b.sign) << b.longitude;
  }
}

// Rates are stored in degrees and shown in minutes: 1.25 gives 75.0 and -0.01 gives -0.6 with R.
// Zero motion gives S in row 12, but not in row 14.
TEST(ProgressedChartRows, Columns) {
  ProgressedChart chart;
  chart.cusp[1] = 100.5f;
  chart.cuspRate[1] = 1.25f;
  chart.bodyLongitude[9] = 0.5;
  chart.bodyMotion[9] = 0.99f;
  chart.bodyLongitude[0] = 211.5;
  chart.bodyMotion[0] = -0.01f;
  chart.bodyMotion[15] = 0.0f;
  chart.bodyMotion[13] = 0.0f;
  EXPECT_EQ(CuspColumns(chart, 1), Cp("  1    10 30  РАК        75.0` "));
  // The body columns follow on the same screen row, so this width fixes where they start.
  EXPECT_EQ(CuspColumns(chart, 1).size(), 31u);
  EXPECT_EQ(BodyColumns(chart, 10), Cp("    СОЛНЦЕ     0   30  0  ОВЕН      59.4`"));
  EXPECT_EQ(BodyColumns(chart, 1), Cp("    ПЛУТОН     1   30  0  СКОРПИОН  -0.6` R"));
  EXPECT_EQ(BodyColumns(chart, 12), Cp("    ЛИЛИТ      0    0  0  ОВЕН       0.0` S"));
  EXPECT_EQ(BodyColumns(chart, 14), Cp("    ПРОЗЕРПИНА   0    0  0  ОВЕН       0.0`"));
  // Element 0 is a filler, as rows count from 1. Slots 10 and 12 have no row, so row and slot
  // numbers drift apart.
  const int kSlots[15] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15};
  for (int row = 1; row <= 14; ++row) EXPECT_EQ(RowBodySlot(row), kSlots[row]);
}

// Angles 30, 60 and 120 give plus, and 90, 150 and 180 minus, whatever the points. At angle 0 the
// points decide: cusp 8 or a body linked to house 12 gives minus.
TEST(EventLines, Marks) {
  NphTable nph{};
  nph[9][5] = 1;   // Sun: 5
  nph[8][4] = 1;   // Moon: 4
  nph[6][12] = 1;  // Venus: 12
  nph[7][8] = -1;  // Mercury: a negative entry is no house of the mark
  const struct {
    AspectEvent event;
    const char* mark;
  } kCases[] = {
      {Event(9, 4, 0), " +"},          {Event(9, 3, 0), " -"},   {Event(3, 9, 120), " +"},
      {Event(9, 4, 90), " -"},         {Event(9, 4, 150), " -"}, {Event(9, 4, 180), " -"},
      {Event(9, 4, 30), " +"},         {Event(9, 4, 60), " +"},  {Event(kCusp + 8, 9, 0), " -"},
      {Event(kCusp + 10, 9, 0), " +"}, {Event(9, 6, 0), " -"},   {Event(13, 9, 0), " -"},
      {Event(5, 9, 0), " -"},          {Event(9, 7, 0), " +"},   {Event(9, 8, 0), " +"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EventMark(c.event, nph), c.mark)
        << c.event.progressedPoint << " " << c.event.natalPoint << " " << c.event.angle;
  }
}

// Each house takes three columns and a point without houses none, so the mark moves left when the
// progressed point has no houses. A cusp counts as its own house.
TEST(EventLines, LineLayout) {
  NphTable nph{};
  nph[8][4] = 1;
  nph[8][11] = 2;
  const AspectEvent e = Event(kCusp + 10, 8, 90);
  const std::string line = EventLine(e, nph);
  EXPECT_EQ(line.substr(0, 8), Cp("ПОЛЕ 10 "));
  EXPECT_EQ(line, Cp("ПОЛЕ 10    ЛУНА         90    5. 3.1995    10 -  4 11"));
  EXPECT_EQ(EventLine(Event(9, kCusp + 1, 0), nph),
            Cp("СОЛНЦЕ     ПОЛЕ  1       0    5. 3.1995    +  1"));
  EXPECT_EQ(EventDateText(Date(21, 12, 2003)), "21.12.2003");
  // A transit made backwards: " R" after the date, every later column in its place.
  AspectEvent backwards = Event(3, 8, 90);
  backwards.retrograde = true;
  EXPECT_EQ(EventLine(backwards, nph), Cp("САТУРН     ЛУНА         90    5. 3.1995 R  -  4 11"));
}

TEST(TransitPage, NatalCuspsAndBodies) {
  // A natal cusp: the progressed cusp's columns with the rate left blank.
  EXPECT_EQ(NatalCuspColumns(10, 12.5f), Cp(" 10    12 30  ОВЕН           ` "));
  EXPECT_EQ(NatalCuspColumns(10, 12.5f).size(), 31u);
  EXPECT_EQ(BodyPositionColumns(11, 217.5, -0.053f, false),
            Cp("    УЗЕЛ       7   30  0  СКОРПИОН  -3.2` R"));
}

// A name is h, the progressed point's house, the natal point's house, then 0 for plus or 1 for
// minus. Unlike in the mark, a negative entry counts as a house here.
TEST(EventTexts, FileNames) {
  NphTable nph{};
  nph[9][5] = 1;  // Sun: 5
  nph[8][4] = 1;  // Moon: 4
  nph[5][1] = 1;  // Mars: 1 and 8
  nph[5][8] = 1;
  nph[7][3] = nph[7][5] = 1;  // Mercury: 3 and 5
  nph[6][3] = 1;              // Venus: 3, and 5 by a negative entry
  nph[6][5] = -2;
  using Names = std::vector<std::string>;
  EXPECT_EQ(EventTextNames(Event(9, 8, 120), " +", nph), Names{"h540.TXT"});
  EXPECT_EQ(EventTextNames(Event(kCusp + 10, 5, 90), " -", nph), (Names{"hx11.TXT", "hx81.TXT"}));
  EXPECT_EQ(EventTextNames(Event(7, 6, 90), " -", nph),
            (Names{"h331.TXT", "h351.TXT", "h551.TXT"}));  // (5,3) repeats (3,5)
  EXPECT_EQ(EventTextNames(Event(kCusp + 11, kCusp + 12, 0), " +", nph), Names{"hyz0.TXT"});
  EXPECT_EQ(EventTextNames(Event(9, 0, 0), " +", nph), Names{});  // Pluto has no houses
  EXPECT_EQ(HouseLetter(9), '9');
  EXPECT_EQ(HouseLetter(10), 'x');
  EXPECT_EQ(HouseLetter(12), 'z');
}

// progressedPoint serves as a label for the original place. Points 2 and 5 share 1.4.1995 and must
// stay in that order, as must 1 and 3 on 5.3.1996.
TEST(EventLines, SortKeepsTheFoundOrderOnEqualDates) {
  std::vector<AspectEvent> events = {
      {1, 2, 0, Date(5, 3, 1996)},   {2, 3, 0, Date(1, 4, 1995)}, {3, 4, 0, Date(5, 3, 1996)},
      {4, 5, 0, Date(31, 12, 1995)}, {5, 6, 0, Date(1, 4, 1995)},
  };
  SortEventsByDate(events);
  const int kOrder[] = {2, 5, 4, 1, 3};
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].progressedPoint, kOrder[i]);
}

}  // namespace
}  // namespace forecast
