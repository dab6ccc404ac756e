/*
 * Reads the three chart files into the shared ChartState, taking values strictly in line order, so
 * a reader must consume or skip the lines before the one it wants. Small text helpers turn a line
 * into a name or a year, giving an empty text or 0 for input that does not fit. The person file
 * and the chart file can both set chartName, in which case the later read decides it.
 */
#include "chart/chart_files.h"

#include <cstdint>
#include <cstdlib>

#include "platform/cp866.h"
#include "platform/dos_file.h"

namespace chart {
namespace {

constexpr std::size_t kTextLine = 25;

constexpr auto kKoch = dos::Cp866("KOX");
constexpr auto kPlacidus = dos::Cp866("ПЛАЦИДУС");
// Latin look-alike letters except Д and Я, as the header has always shown them.
constexpr auto kEqualFromAsc = dos::Cp866("PABHOДOMHAЯ OT ASC");
constexpr auto kEqualFromMc = dos::Cp866("PABHOДOMHAЯ OT MC");

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// A number alone on its line; the rest of the line is skipped.
double ReadNumberLine(dos::TextFile& f) {
  const double value = dos::ReadReal(f);
  dos::SkipLine(f);
  return value;
}

}  // namespace

std::string HouseSystemName(int houseSystem) {
  switch (houseSystem) {
    case 1:
      return kKoch.str();
    case 2:
      return kPlacidus.str();
    case 3:
      return kEqualFromAsc.str();
    case 4:
      return kEqualFromMc.str();
    default:
      return {};
  }
}

std::string NameBeforeComma(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {};
  return std::string(line.substr(0, comma));
}

// Accepts leading blanks, one sign and then digits to the very end: "-12" gives -12, while "12a",
// "199 " and a lone sign give 0.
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
  // Seven characters are the least that leave one at index 6, where the year starts; "21.03.1995"
  // gives 1995.
  if (dateLine.size() < 7) return 0;
  return static_cast<int>(WholeTextInteger(dateLine.substr(6, 4)));
}

void CompleteOppositeCusps(CuspSet& cusps) {
  for (int i = 1; i <= 6; ++i) {
    // Cusp 1 at 200 gives 380 and so 20 for cusp 7; index 0 is left untouched.
    double opposite = cusps[i] + 180.0;
    if (opposite > 360.0) opposite -= 360.0;
    cusps[i + 6] = opposite;
  }
}

void ReadHouseSystem(ChartState& state) {
  dos::TextFile f;
  dos::OpenRead(f, "hsystem.dta");
  state.houseSystem = static_cast<std::uint8_t>(dos::ReadInteger(f));
  dos::Close(f);
  state.houseSystemName = HouseSystemName(state.houseSystem);
}

void ReadPersonFile(ChartState& state) {
  dos::TextFile f;
  dos::OpenRead(f, "org1.dta");
  state.chartName = NameBeforeComma(dos::ReadLine(f, kTextLine));
  dos::SkipLine(f);  // line 2
  state.birthPlace = dos::ReadLine(f, kTextLine);
  state.timeZone = ReadNumberLine(f);
  for (int line = 5; line <= 12; ++line) dos::SkipLine(f);
  state.residencePlace = dos::ReadLine(f, kTextLine);
  if (state.residencePlace == state.birthPlace) state.residencePlace.clear();
  dos::Close(f);
  state.typedPlace = state.residencePlace;
}

void ReadChartFile(ChartState& state) {
  dos::TextFile f;
  dos::OpenRead(f, "orgd.dta");
  const std::string first = dos::ReadLine(f, kTextLine);
  // A return chart has its kind here instead of a name, so chartName stays as it was; a name
  // leaves returnKind as it was.
  if (first == "solar") {
    state.returnKind = 1;
  } else if (first == "lunar") {
    state.returnKind = 2;
  } else {
    state.chartName = first;
  }
  for (Body& body : state.bodies) {
    // Both numbers share a line, so only the second read may skip to the next one.
    body.longitude = dos::ReadReal(f);
    body.dailyMotion = ReadNumberLine(f);
  }
  state.body8AsRead = state.bodies[8].longitude;
  state.dateLine = dos::ReadLine(f, kTextLine);
  state.year = YearOfDateLine(state.dateLine);
  state.chartTime = ReadNumberLine(f);
  state.chartTimeAsRead = state.chartTime;

  CuspSet cusps{};
  for (int i = 1; i <= 6; ++i) cusps[i] = ReadNumberLine(f);
  CompleteOppositeCusps(cusps);

  const std::string line24 = dos::ReadLine(f, kTextLine);
  if (line24 == "END") {
    state.localCusps = cusps;
    state.localSetPresent = false;
  } else {
    CuspSet local{};
    local[1] = dos::TextToReal(line24);
    for (int i = 2; i <= 6; ++i) local[i] = ReadNumberLine(f);
    CompleteOppositeCusps(local);
    // Consumed so that the Julian day is read next, as it is after the "END" branch.
    dos::ReadLine(f, kTextLine);  // line 30, normally "END"
    state.localCusps = local;
    state.localSetPresent = true;
  }
  state.julianDay = ReadNumberLine(f);
  dos::Close(f);

  state.fileNatalCusps = cusps;
  state.natalCusps = cusps;
  state.currentCusps = cusps;
}

}  // namespace chart
