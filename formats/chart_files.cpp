/*
 * Reads the three chart files into one ChartRecord. The files have a fixed layout by line, so the
 * order of the reads is the format itself: a line read too many or too few shifts everything after
 * it. ReadPersonFile and ReadChartFile both set the chart name, and the later call wins, except
 * that a solar or lunar return leaves the name alone. Date lines are taken apart by helpers that
 * work on text only and report trouble through their results.
 */
#include "formats/chart_files.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "astro/calendar.h"
#include "formats/chart_layout.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"

namespace chart {
namespace {

constexpr std::size_t kTextLine = 25;

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Ranges of the values of the chart files; a value outside is refused as a bad
// number (run-time error 106), so nothing absurd reaches the calculations.
constexpr double kMaxClock = 24;  // H.MMSS

// A number alone on its line, within [low, high]; the rest of the line is skipped.
double ReadNumberLine(dos::TextFile& f, double low = -1e300, double high = 1e300) {
  // The default bounds amount to no range check; the Julian day is read that way.
  const double value = dos::ReadNumberWithin(f, low, high);
  // Without this the next read would start in the remainder of the same line.
  dos::SkipLine(f);
  return value;
}

}  // namespace

std::string NameBeforeComma(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {};
  return std::string(line.substr(0, comma));
}

// All or nothing: after leading blanks and one sign, a single non-digit makes the result 0, even a
// trailing blank, so "12 " gives 0. A caller cannot tell that from a written zero.
long WholeTextInteger(std::string_view text) {
  text = SkipLeadingBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!dos::IsDigit(text[i])) return 0;
    if (value > 100000000L) return 0;  // far beyond any year; keeps the sum in range
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

int YearOfDateLine(std::string_view dateLine) {
  // The year starts at index 6, so a shorter line has no character there.
  if (dateLine.size() < 7) return 0;
  return static_cast<int>(WholeTextInteger(dateLine.substr(6, 4)));
}

ChartDate DateOfDateLine(std::string_view dateLine) {
  ChartDate date;
  // The year by position is the fallback. For "1.05.1990" it would be 990, which the year after
  // the second point then replaces with 1990.
  date.year = YearOfDateLine(dateLine);
  const std::size_t first = dateLine.find('.');
  if (first == std::string_view::npos) return date;
  const std::size_t second = dateLine.find('.', first + 1);
  if (second == std::string_view::npos) return date;
  date.day = static_cast<int>(WholeTextInteger(dateLine.substr(0, first)));
  date.month = static_cast<int>(WholeTextInteger(dateLine.substr(first + 1, second - first - 1)));
  // Trailing blanks must go before the conversion, because WholeTextInteger gives 0 for "1990 ".
  std::string_view rest = dateLine.substr(second + 1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  const long year = WholeTextInteger(rest);
  if (year != 0 && year >= -9999 && year <= 9999) date.year = static_cast<int>(year);
  return date;
}

bool DayAndMonthInRange(std::string_view dateLine) {
  const std::size_t first = dateLine.find('.');
  if (first == std::string_view::npos) return true;
  const std::size_t second = dateLine.find('.', first + 1);
  if (second == std::string_view::npos) return true;
  const std::string_view dayText = dateLine.substr(0, first);
  const std::string_view monthText = dateLine.substr(first + 1, second - first - 1);
  // Tells a written zero from text that is no number, which WholeTextInteger cannot do:
  // "0.05.1990" is judged and refused, "x.05.1990" is not judged.
  const auto isNumber = [](std::string_view t) {
    t = SkipLeadingBlanks(t);
    if (t.empty() || t.size() > 4) return false;
    for (char c : t)
      if (!dos::IsDigit(c)) return false;
    return true;
  };
  if (!isNumber(dayText) || !isNumber(monthText)) return true;
  const long day = WholeTextInteger(dayText);
  const long month = WholeTextInteger(monthText);
  if (month < 1 || month > 12) return false;
  // The year plays no part, so 29 February is not checked against leap years.
  return day >= 1 && day <= forecast::MostDaysInMonth(static_cast<int>(month));
}

void CompleteOppositeCusps(CuspSet& cusps) {
  for (int i = 1; i <= 6; ++i) {
    double opposite = cusps[i] + 180.0;
    // Cusp 200 gives 380 and so 20, while cusp 180 gives 360 and stays. Cusps within 0..360 thus
    // give opposites within the same range.
    if (opposite > 360.0) opposite -= 360.0;
    cusps[i + 6] = opposite;
  }
}

void ReadHouseSystem(ChartRecord& chart) {
  dos::TextFile f;
  dos::OpenRead(f, "hsystem.dta");
  chart.houseSystem = static_cast<std::uint8_t>(dos::ReadIntegerToEnd(f));
  dos::Close(f);
}

void ReadPersonFile(ChartRecord& chart) {
  dos::TextFile f;
  dos::OpenRead(f, "org1.dta");
  chart.chartName = NameBeforeComma(dos::ReadLineToEnd(f, kTextLine));
  dos::SkipLineToEnd(f);  // line 2
  chart.birthPlace = dos::ReadLineToEnd(f, kTextLine);
  chart.timeZone = ReadNumberLine(f, -formats::kMaxZoneHours, formats::kMaxZoneHours);
  for (int line = 5; line <= 12; ++line) dos::SkipLineToEnd(f);
  chart.residencePlace = dos::ReadLineToEnd(f, kTextLine);
  // An empty residence stands for one with the same name as the birth place.
  if (chart.residencePlace == chart.birthPlace) chart.residencePlace.clear();
  dos::Close(f);
}

void ReadChartFile(ChartRecord& chart) {
  dos::TextFile f;
  dos::OpenRead(f, "orgd.dta");
  const std::string first = dos::ReadLineToEnd(f, kTextLine);
  // A return chart has its kind on this line in place of a name, so chartName keeps what it held
  // before.
  if (first == "solar") {
    chart.returnKind = 1;
  } else if (first == "lunar") {
    chart.returnKind = 2;
  } else {
    chart.chartName = first;
  }
  for (Body& body : chart.bodies) {
    // Both numbers stand on one line: the longitude is read without skipping, so that the motion
    // can follow from the same line.
    body.longitude = dos::ReadNumberWithin(f, 0, 360);
    body.dailyMotion = ReadNumberLine(f, -formats::kMaxDailyMotion, formats::kMaxDailyMotion);
  }
  for (int k = 0; k < kBodyCount; ++k) {
    chart.longitudeAsRead[static_cast<std::size_t>(k)] =
        chart.bodies[static_cast<std::size_t>(k)].longitude;
  }
  chart.dateLine = dos::ReadLineToEnd(f, kTextLine);
  chart.year = YearOfDateLine(chart.dateLine);
  // An impossible day or month ends the program with the same error as a malformed number.
  if (!DayAndMonthInRange(chart.dateLine)) dos::RunError(dos::kInvalidNumericFormat, f.name);
  chart.chartTime = ReadNumberLine(f, 0, kMaxClock);
  chart.chartTimeAsRead = chart.chartTime;

  CuspSet cusps{};
  for (int i = 1; i <= 6; ++i) cusps[i] = ReadNumberLine(f, 0, 360);
  CompleteOppositeCusps(cusps);

  // Read as text because the line is either the word "END" or the first cusp of a second, local
  // set.
  const std::string line24 = dos::ReadLineToEnd(f, kTextLine);
  if (line24 == "END") {
    // Without a local set the natal cusps fill its place, so localCusps is filled either way and
    // localSetPresent tells the two cases apart.
    chart.localCusps = cusps;
    chart.localSetPresent = false;
  } else {
    CuspSet local{};
    local[1] = dos::TextToReal(line24);
    for (int i = 2; i <= 6; ++i) local[i] = ReadNumberLine(f, 0, 360);
    CompleteOppositeCusps(local);
    // This line must be consumed even though its text is not used, or the Julian day would be read
    // from it.
    dos::ReadLineToEnd(f, kTextLine);  // line 30, normally "END"
    chart.localCusps = local;
    chart.localSetPresent = true;
  }
  chart.julianDay = ReadNumberLine(f);
  dos::Close(f);

  chart.fileNatalCusps = cusps;
  chart.natalCusps = cusps;
}

}  // namespace chart
