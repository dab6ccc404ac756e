/*
 * Writes the chart as tab-separated lines for bodies, cusps and aspects. WriteChartText loads the
 * chart, has PlaceWheelPoints fill the view, then converts the CP866 text from ChartText to UTF-8
 * on standard output. ChartText only reads the state, so the view has to be filled before it is
 * called.
 */
#include "chart/chart_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "astro/glyph_placement.h"
#include "astro/relation_grid.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/relation_screen.h"
#include "messages/chart.h"
#include "platform/cp866.h"

namespace chart {
namespace {

constexpr std::string_view kBodyNames[kBodyCount] = {
    names::kPluto.view(),  names::kNeptune.view(),    names::kUranus.view(),
    names::kSaturn.view(), names::kJupiter.view(),    names::kMars.view(),
    names::kVenus.view(),  names::kMercury.view(),    names::kMoon.view(),
    names::kSun.view(),    names::kNode.view(),       names::kLilith.view(),
    names::kSelena.view(), names::kProserpina.view(),
};
constexpr std::string_view kSignNames[12] = {
    names::kAries.view(),     names::kTaurus.view(),   names::kGemini.view(),
    names::kCancer.view(),    names::kLeo.view(),      names::kVirgo.view(),
    names::kLibra.view(),     names::kScorpio.view(),  names::kSagittarius.view(),
    names::kCapricorn.view(), names::kAquarius.view(), names::kPisces.view(),
};
constexpr std::string_view kCuspNames[13] = {"",    "ASC",  "II", "III", "IV", "V",  "VI",
                                             "VII", "VIII", "IX", "MC",  "XI", "XII"};

// PointTable point: the bodies, then ASC, MC, cusps 2..9, 11, 12.
std::string_view PointName(int point) {
  if (point < kBodyCount) return kBodyNames[point];
  // The ascendant and midheaven come ahead of the other cusps, so the cusp number cannot be
  // computed from the point. With 14 bodies, point 15 is index 1 and gives cusp 10 (MC), and point
  // 24 is index 10 and gives cusp 11.
  static constexpr int kCuspOfPoint[12] = {1, 10, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
  return kCuspNames[kCuspOfPoint[point - kBodyCount]];
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string HouseColumns(const ChartState& state, double longitude) {
  std::string line =
      "\t" + std::to_string(HouseOfLongitude(longitude, state.chart.natalCusps)) + "\t";
  // The tab before this column is already written, so a chart without a local set keeps the same
  // number of columns with the last one empty.
  if (state.chart.localSetPresent)
    line += std::to_string(HouseOfLongitude(longitude, state.chart.localCusps));
  return line;
}

std::string PositionColumns(std::string_view name, double longitude) {
  const SignPosition pos = ShownPosition(longitude);
  // The modulo wraps a sign index of 12 back to Aries, inside the twelve names.
  return std::string(name) + "\t" + std::string(kSignNames[pos.sign % 12]) + "\t" +
         std::to_string(pos.degrees) + "\t" + std::to_string(pos.minutes);
}

}  // namespace

void PlaceWheelPoints(ChartState& state) {
  BuildPointTable(state);
  state.view.currentCusps =
      state.view.mode == ChartMode::kNatal ? state.chart.natalCusps : state.chart.localCusps;
  state.view.sortedBodies =
      PlaceBodyGlyphs(state.view.points, state.settings.showFlag, TrueLongitudes(state.chart))
          .sorted;
}

std::string ChartText(const ChartState& state) {
  std::string out;
  for (int k = 0; k < kBodyCount; ++k) {
    const Body& body = state.chart.bodies[k];
    // Only a negative motion prints R; a motion of exactly 0 leaves the column empty.
    out += PositionColumns(kBodyNames[k], body.longitude) + "\t" + Fixed(body.dailyMotion, 4) +
           "\t" + (body.dailyMotion < 0 ? "R" : "") + HouseColumns(state, body.longitude) + "\n";
  }
  for (int i = 1; i <= 12; ++i) {
    const double cusp = state.view.currentCusps[i];
    // The two tabs stand for the empty motion and R columns, so the houses fall in the same
    // columns as on the body lines.
    out += PositionColumns(kCuspNames[i], cusp) + "\t\t" + HouseColumns(state, cusp) + "\n";
  }
  for (const GridAspect& a : StateWheelAspects(state)) {
    out += std::string(PointName(a.i)) + "\t" + std::to_string(RoundHalfEven(a.angle)) + "\t" +
           std::string(PointName(a.j)) + "\t" + Fixed(a.orb, 2) + "\t" +
           std::string(a.applying ? kApplying.view() : kSeparating.view()) + "\n";
  }
  return out;
}

int WriteChartText(ChartState& state) {
  LoadChartData(state, false);
  PlaceWheelPoints(state);
  const std::string text = dos::Cp866ToUtf8(ChartText(state));
  std::fwrite(text.data(), 1, text.size(), stdout);
  // The flush pushes out what is still buffered, and its result becomes the exit status: 0 when it
  // succeeds, 1 when it fails.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace chart
