// Whole chart screens drawn by the program's chart pass on the headless screen: the
// sample chart and a crowded chart with a group across 0 Aries. Each screen is
// checked whole against the fingerprint of the screen a person looked at, drawn with
// the placeholder glyphs (so that a change to a glyph file does not touch it), and
// is written as PNG with the data directory's glyphs (when built) for looking at.
// A deliberate change of a screen: look at the new PNG, then take its fingerprint.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "astro/glyph_placement.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_draw_fixture.h"
#include "tests/support/screen_checksum.h"

namespace chart {
namespace {

using testing::ChartScreenTest;

// Reads `count` records of `recordBytes` from a glyph file into images first..;
// leaves the images as they are when the file is missing or short.
template <std::size_t N>
void LoadGlyphFile(const std::string& name, std::size_t recordBytes, int count, int first,
                   std::array<std::vector<std::uint8_t>, N>& images) {
  std::ifstream in("../../data/" + name, std::ios::binary);
  if (!in) return;
  std::vector<std::vector<std::uint8_t>> records;
  for (int r = 0; r < count; ++r) {
    std::vector<std::uint8_t> record(recordBytes);
    if (!in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(recordBytes)))
      return;
    records.push_back(std::move(record));
  }
  for (int r = 0; r < count; ++r) images[(first + r) % static_cast<int>(N)] = records[r];
}

GlyphImages ScreenGlyphs() {
  GlyphImages glyphs = testing::PlaceholderGlyphs();
  LoadGlyphFile("planet.grf", 166, 24, 0, glyphs.planet);
  LoadGlyphFile("rus.grf", 86, 33, 1, glyphs.rus);
  LoadGlyphFile("sign.grf", 166, 13, 1, glyphs.sign);  // the 13th record becomes image 0
  LoadGlyphFile("rome.grf", 126, 12, 1, glyphs.rome);
  return glyphs;
}

ChartSettings FactorySettings() {
  ChartSettings s;
  s.showFlag.fill(0);
  for (int k = 0; k <= 16; ++k) s.showFlag[k] = 1;
  s.objectOrb = {5, 5, 5, 6, 6, 6, 6, 6, 8, 8, 3, 2, 2, 2, 5, 5, 3};
  s.majorAngle = {0, 30, 60, -90, 120, -150, -180};
  s.minorAngle.fill(1);
  s.aspectOrb.fill(1);
  const double majorOrb[] = {8, 2, 6, 7, 7, 3, 8};
  for (int k = 0; k < 7; ++k) s.aspectOrb[k] = majorOrb[k];
  s.wheelDirection = -1;
  return s;
}

ChartState SampleChart() {
  ChartState state;
  state.chart.houseSystem = 1;
  state.view.houseSystemName = "KOX";
  state.chart.chartName = dos::Cp866("ОРЛОВА АННА").str();
  state.chart.dateLine = "17.05.1972";
  state.chart.chartTime = 7.45;
  const double bodies[kBodyCount][2] = {
      {179.4248, -0.0117}, {244.0939, -0.0268}, {194.7147, -0.0282}, {68.1261, 0.1283},
      {277.5652, -0.0679}, {92.9794, 0.6400},   {92.9251, 0.3396},   {36.8783, 1.7179},
      {111.4591, 13.6736}, {56.3787, 0.9632},   {299.3634, -0.0530}, {219.2580, 0.1114},
      {127.2924, 0.1410},  {207.6710, 0.0014}};
  for (int k = 0; k < kBodyCount; ++k) state.chart.bodies[k] = {bodies[k][0], bodies[k][1]};
  const double cusps[] = {97.2588, 117.6059, 136.3071, 154.6964, 211.8331, 251.7141};
  for (int i = 1; i <= 6; ++i) {
    state.chart.natalCusps[i] = cusps[i - 1];
    double opposite = cusps[i - 1] + 180;
    if (opposite > 360) opposite -= 360;
    state.chart.natalCusps[i + 6] = opposite;
  }
  state.chart.fileNatalCusps = state.chart.localCusps = state.view.currentCusps =
      state.chart.natalCusps;
  state.settings = FactorySettings();
  state.view.glyphs = ScreenGlyphs();
  return state;
}

// Many bodies within a few degrees, seven of them across 0 Aries, four more near
// 40, and a local cusp set.
ChartState CrowdedChart() {
  ChartState state = SampleChart();
  const double longitudes[kBodyCount] = {355,  356.5, 358, 359, 0.5,   2,   3.5,
                                         40.2, 41,    42,  44,  120.5, 200, 201.5};
  for (int k = 0; k < kBodyCount; ++k) {
    state.chart.bodies[k].longitude = longitudes[k];
    state.chart.bodies[k].dailyMotion = k % 3 == 0 ? -0.05 : 0.5;
  }
  state.chart.chartName = dos::Cp866("ТЕСНОЕ СКОПЛЕНИЕ").str();
  state.chart.houseSystem = 2;
  state.view.houseSystemName = dos::Cp866("ПЛАЦИДУС").str();
  state.chart.chartTime = 12.3456;
  state.chart.localSetPresent = true;
  for (int i = 1; i <= 12; ++i) {
    double cusp = state.chart.natalCusps[i] + 12.5;
    if (cusp >= 360) cusp -= 360;
    state.chart.localCusps[i] = cusp;
  }
  return state;
}

// One chart pass on a clear screen, as the program draws it after loading.
void DrawChartScreen(ChartState& state) {
  gfx::ClearDevice();
  BuildAspectTable(state);
  DrawChartPass(state);
}

// Draws the screen with the placeholder glyphs and returns its fingerprint; then
// draws it again with the data directory's glyphs and writes that as `png`.
std::string CheckedScreen(ChartState state, const char* png) {
  ChartState placeholders = state;
  placeholders.view.glyphs = testing::PlaceholderGlyphs();
  DrawChartScreen(placeholders);
  const std::string checksum = test_support::ChecksumText(test_support::ScreenChecksum());
  DrawChartScreen(state);
  EXPECT_TRUE(gfx::WritePng(png));
  return checksum;
}

class ScreenRenderTest : public ChartScreenTest {};

TEST_F(ScreenRenderTest, SampleChart) {
  // Mars and Venus 0.05 apart: one conjunction circle; trines, squares and an
  // opposition in their colours; the wheel drawn both ways round.
  ChartState state = SampleChart();
  EXPECT_EQ(CheckedScreen(state, "chart_sample.png"), "0x95b03bacb637b21c");
  state.settings.wheelDirection = 1;
  EXPECT_EQ(CheckedScreen(state, "chart_sample_right.png"), "0xc71fce97071f7073");
  EXPECT_EQ(gfx::GetColor(), gfx::kWhite);
}

TEST_F(ScreenRenderTest, CrowdedChart) {
  ChartState state = CrowdedChart();
  EXPECT_EQ(CheckedScreen(state, "chart_crowded.png"), "0x051cbd66fd455f16");
  state = CrowdedChart();
  state.view.mode = ChartMode::kLocal;
  state.settings.wheelDirection = 1;
  EXPECT_EQ(CheckedScreen(state, "chart_crowded_local.png"), "0x290c72ca10d0cbfa");
  // The local table stands beside the natal one.
  EXPECT_TRUE(testing::TextShownAt(70, 20 + 280, " 19"));  // local cusp 1 at 19 46 Cancer
  // With a body hidden the group across 0 Aries still forms one spread group.
  state = CrowdedChart();
  state.settings.showFlag[13] = 0;
  state.settings.wheelDirection = 1;
  EXPECT_EQ(CheckedScreen(state, "chart_crowded_hidden.png"), "0x9972b602aae82af9");
  DrawChartScreen(state);
  // Seven bodies 1.25 degrees apart from 355.5 (1e-9: sums of 1.25 steps).
  EXPECT_NEAR(state.view.points[0], 355.5, 1e-9);
  EXPECT_NEAR(state.view.points[5], 1.75, 1e-9);
}

TEST_F(ScreenRenderTest, PlaceNameBox) {
  ChartState state = SampleChart();
  DrawChartScreen(state);
  kbd::ScriptText(dos::Cp866("ст-петербург ёж"));
  kbd::ScriptExtended(kbd::kHome);
  kbd::ScriptKeys({kbd::kEnter});
  std::string text;
  EditPlaceName(state, 0, 450, 170, text);
  EXPECT_EQ(text, dos::Cp866("СТ-ПЕТЕРБУРГЁЖ").str());
  EXPECT_TRUE(gfx::WritePng("place_name_box.png"));
  // A name longer than the box scrolls inside it.
  kbd::ScriptText(dos::Cp866("петропавловск-камчатский"));
  kbd::ScriptKeys({kbd::kEnter});
  EditPlaceName(state, 0, 450, 170, text);
  EXPECT_EQ(text, dos::Cp866("ПЕТРОПАВЛОВСК-КАМЧАТСКИЙ").str());
  EXPECT_TRUE(gfx::WritePng("place_name_box_long.png"));
}

}  // namespace
}  // namespace chart
