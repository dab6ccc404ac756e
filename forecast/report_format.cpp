/*
 * Turns chart positions and aspect events into column text and file names, keeping no state
 * between calls. A longitude is split into whole degrees, minutes and seconds, then placed in its
 * sign, and the row functions lay out the result. For an event, the mark comes from the angle, the
 * two points and their houses; EventLine prints it, while EventTextNames takes it as an argument
 * and turns it into the last digit of each file name.
 */
#include "forecast/report_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/bodies.h"
#include "forecast/print_using.h"
#include "forecast/tables.h"
#include "messages/forecast.h"

namespace forecast {
namespace {

// Pluto, Neptune, Uranus, Saturn, Mars and Lilith make even a conjunction unfavourable.
bool IsMalefic(int slot) {
  using namespace astro;
  return slot == kChartPluto || slot == kChartNeptune || slot == kChartUranus ||
         slot == kChartSaturn || slot == kChartMars || slot == kSlotLilith;
}

// The field width counts both backslashes: with 6 blanks between them it is 8, with 8 blanks it is
// 10.
constexpr std::string_view kName8 = "\\      \\";
constexpr std::string_view kName10 = "\\        \\";

// Bodies and cusps share one number range: points below kFirstCuspPoint are slots that index
// BodyNames and the NphTable rows.
bool IsCusp(int point) {
  return point >= kFirstCuspPoint;
}
int CuspHouse(int point) {
  return point - kFirstCuspPoint + 1;
}

// For d = 45, 45.5 / 30 truncates to 1, which leaves 15 degrees in sign 2. A d of 360 gives k =
// 12, and the resulting sign 13 wraps to 1.
SignPosition InSign(int d, int minutes, int seconds) {
  SignPosition p;
  const int k = TruncToInt((d + 0.5) / 30);
  p.degrees = d - 30 * k;
  p.sign = k + 1 == 13 ? 1 : k + 1;
  p.minutes = minutes;
  p.seconds = seconds;
  return p;
}

std::string_view SignName(int sign) {
  return sign >= 1 && sign <= 12 ? SignNames[static_cast<std::size_t>(sign)] : std::string_view{};
}

// Only values above 0 count here, whereas LinkedHouses accepts anything but 0: a negative entry
// brings in text files but is neither printed nor considered for the mark.
bool HasHouseAbove0(const NphTable& nph, int slot, int house) {
  return slot >= 0 && slot < 16 &&
         nph[static_cast<std::size_t>(slot)][static_cast<std::size_t>(house)] > 0;
}

std::string PointText(int point) {
  if (IsCusp(point)) return std::string(kHouseWord) + FormatUsing("###", CuspHouse(point)) + " ";
  return FormatTextUsing(kName8, BodyNames[static_cast<std::size_t>(point)]);
}

// Row number, degrees and minutes in the sign, the sign: 24 characters.
std::string CuspPositionColumns(int row, float longitude) {
  const SignPosition p = CuspInSign(longitude);
  return FormatUsing("###", row) + FormatUsing("######", p.degrees) +
         FormatUsing("###", p.minutes) + "  " + FormatTextUsing(kName8, SignName(p.sign));
}

// A body with values above 0 for houses 2 and 11 gives "  2 11"; one without such houses gives an
// empty text, so the width varies.
std::string HouseColumns(int point, const NphTable& nph) {
  if (IsCusp(point)) return FormatUsing("###", CuspHouse(point));
  std::string text;
  for (int h = 1; h <= 12; ++h) {
    if (HasHouseAbove0(nph, point, h)) text += FormatUsing("###", h);
  }
  return text;
}

}  // namespace

SignPosition CuspInSign(float longitude) {
  // The 0.008 carries a longitude just short of a whole degree over to it: 29.995 gives d = 30,
  // and the remaining -0.3 minutes round to 0, so the row shows 0 degrees of sign 2 instead of 29
  // degrees 60 minutes.
  const float d = std::trunc(longitude + 0.008f);
  const float minutes = std::nearbyint(60.0f * (longitude - d));
  return InSign(TruncToInt(d), TruncToInt(minutes), 0);
}

SignPosition BodyInSign(double longitude) {
  // Both small additions are worth about half a second, so that a value just under a full degree
  // or minute carries over. 45.51 gives d = 45 and f = 30.6, thus 30 minutes, 36 seconds and,
  // within sign 2, 15 degrees.
  const double d = std::trunc(longitude + 0.00015);
  const float f = static_cast<float>(60 * (longitude - d));
  const float minutes = std::trunc(f + 0.008f);
  const float seconds = std::nearbyint(60.0f * (f - minutes));
  return InSign(TruncToInt(d), TruncToInt(minutes), TruncToInt(seconds));
}

int RowBodySlot(int row) {
  // Holds the slots of rows 11 to 14. The row is not checked, so callers must keep it within
  // 1..14.
  static constexpr int kLastRows[4] = {11, 13, 14, 15};
  return row <= 10 ? row - 1 : kLastRows[row - 11];
}

// The position takes 22 characters, the rate 7 and the closing mark 2; NatalCuspColumns puts 7
// blanks in place of the rate to keep the same width.
std::string CuspColumns(const ProgressedChart& chart, int row) {
  const auto i = static_cast<std::size_t>(row);
  return CuspPositionColumns(row, chart.cusp[i]) +
         FormatUsing("#####.#", 60.0f * chart.cuspRate[i]) + "` ";
}

std::string NatalCuspColumns(int row, float longitude) {
  return CuspPositionColumns(row, longitude) + "       ` ";
}

std::string BodyColumns(const ProgressedChart& chart, int row) {
  const int slot = RowBodySlot(row);
  const auto i = static_cast<std::size_t>(slot);
  return BodyPositionColumns(slot, chart.bodyLongitude[i], chart.bodyMotion[i], row == 14);
}

std::string BodyPositionColumns(int slot, double longitude, float motion, bool last) {
  const SignPosition p = BodyInSign(longitude);
  std::string text =
      "    " + FormatTextUsing(last ? kName10 : kName8, BodyNames[static_cast<std::size_t>(slot)]) +
      FormatUsing("####", p.degrees) + FormatUsing("#####", p.minutes) +
      FormatUsing("###", p.seconds) + "  " + FormatTextUsing(kName8, SignName(p.sign)) +
      FormatUsing("####.#", 60.0f * motion) + "`";
  // The sign is tested before rounding: a motion of -0.0005 is only -0.03 after the factor 60, too
  // small for the one decimal, yet still gets " R".
  if (motion < 0) {
    text += " R";
  } else if (motion == 0 && !last) {
    text += " S";
  }
  return text;
}

std::string_view EventMark(const AspectEvent& event, const NphTable& nph) {
  const bool favourable =
      event.angle == 0 || event.angle == 30 || event.angle == 60 || event.angle == 120;
  if (!favourable) return " -";
  if (event.angle != 0) return " +";
  // Only a conjunction gets this far. One unfavourable point of the two is enough for " -",
  // whichever side it is on.
  for (const int point : {event.progressedPoint, event.natalPoint}) {
    if (IsCusp(point)) {
      const int house = CuspHouse(point);
      if (house == 6 || house == 8 || house == 12) return " -";
    } else {
      if (IsMalefic(point)) return " -";
      for (const int house : {6, 8, 12}) {
        if (HasHouseAbove0(nph, point, house)) return " -";
      }
    }
  }
  return " +";
}

std::string EventDateText(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%2d.%2d.%04d", date.day, date.month, date.year);
  return text;
}

std::string EventLine(const AspectEvent& event, const NphTable& nph) {
  // Both alternatives after the date are three characters wide, so the progressed houses start in
  // the same column; the mark follows them directly and shifts with their number.
  return PointText(event.progressedPoint) + "   " + PointText(event.natalPoint) + "   " +
         FormatUsing("####", event.angle) + "   " + EventDateText(event.date) +
         (event.retrograde ? " R " : "   ") + HouseColumns(event.progressedPoint, nph) +
         std::string(EventMark(event, nph)) + HouseColumns(event.natalPoint, nph);
}

std::vector<int> LinkedHouses(int point, const NphTable& nph) {
  // Houses come out in ascending order, which also fixes the order of the text files. A body
  // without links gives an empty list, and then the event has no files.
  if (IsCusp(point)) return {CuspHouse(point)};
  std::vector<int> houses;
  for (int h = 1; h <= 12; ++h) {
    if (point >= 0 && point < 16 &&
        nph[static_cast<std::size_t>(point)][static_cast<std::size_t>(h)] != 0) {
      houses.push_back(h);
    }
  }
  return houses;
}

char HouseLetter(int house) {
  if (house >= 1 && house <= 9) return static_cast<char>('0' + house);
  // 10, 11 and 12 become x, y and z, so that a house takes one character in a file name.
  return static_cast<char>('x' + (house - 10));
}

std::vector<std::string> EventTextNames(const AspectEvent& event, std::string_view mark,
                                        const NphTable& nph) {
  struct Pair {
    char progressed, natal;
  };
  std::vector<Pair> pairs;
  for (const int hp : LinkedHouses(event.progressedPoint, nph)) {
    for (const int hn : LinkedHouses(event.natalPoint, nph)) {
      const Pair pair{HouseLetter(hp), HouseLetter(hn)};
      bool repeated = false;
      for (const Pair& earlier : pairs) {
        // A mirrored pair counts as repeated: if both points are linked to houses 4 and 5, the
        // pairs kept are 44, 45 and 55, since 54 matches 45.
        repeated = repeated ||
                   (earlier.progressed == pair.progressed && earlier.natal == pair.natal) ||
                   (earlier.progressed == pair.natal && earlier.natal == pair.progressed);
      }
      if (!repeated) pairs.push_back(pair);
    }
  }
  const char digit = mark == " -" ? '1' : '0';
  std::vector<std::string> names;
  for (const Pair& pair : pairs) {
    names.push_back(std::string{'h', pair.progressed, pair.natal, digit} + ".TXT");
  }
  return names;
}

}  // namespace forecast
