// Casting the houses for a place: known places, new ones asked for and added to
// geo.dta, the given midheaven, the prompts on the screen, and the L and N keys.
#include "chart/cast_houses.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "astro/chart_moment.h"
#include "astro/houses/houses.h"
#include "astro/sexagesimal.h"
#include "chart/chart_program.h"
#include "chart/coordinate_prompt.h"
#include "formats/geo_file.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"
#include "tests/chart/chart_draw_fixture.h"

namespace chart {
namespace {

namespace fs = std::filesystem;

constexpr double kRho = houses::kChartHouseConstants.degreesPerRadian;
const double kObliquity = 23.44 / kRho;

using test_support::ReadFile;
using test_support::WriteFile;

// ---------------------------------------------------------------- CastHouses

// A temporary current directory with st.dta and geo.dta, the headless screen and
// letter images standing in for rus.grf.
class CastHousesTest : public test_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteFile("st.dta", "6.0\r\n");
    WriteFile("geo.dta", kGeo);
    ASSERT_EQ(gfx::InitGraph(), gfx::kGrOk);
    gfx::HeadlessResetDelay();
    kbd::ScriptClear();
    for (int i = 1; i <= 33; ++i) {
      // A 9x12 frame per letter, so that the labels show where each image lands.
      std::vector<std::uint8_t> pixels(9 * 12, 0);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
          if (y == 0 || y == 11 || x == 0 || x == 7) pixels[y * 9 + x] = gfx::kYellow;
      state_.view.glyphs.rus[i] = gfx::EncodeImage(9, 12, pixels);
    }
    state_.chart.birthPlace = "Kiev";
    state_.chart.houseSystem = houses::kPlacidus;
    state_.chart.obliquity = kObliquity;
  }
  void TearDown() override {
    gfx::CloseGraph();
    kbd::ScriptClear();
    TempDirTest::TearDown();
  }

  houses::CuspSet Expected(double theta, double latitude) const {
    houses::CuspSet c{};
    houses::ComputeHouses(theta, latitude / kRho, state_.chart.houseSystem, kObliquity,
                          houses::kChartHouseConstants, c);
    return c;
  }

  static constexpr std::string_view kGeo =
      "Kiev\r\n  30.31  50.27\r\n  31\r\nOdessa\r\n 30.44 46.28  31\r\n";
  ChartState state_;
};

TEST_F(CastHousesTest, KnownPlaceAsksNothing) {
  kbd::ScriptText("9");
  const HouseCast cast = CastHouses(state_, "Odessa", 3, 12.3045).value();
  const CuspSet& cusps = cast.cusps;
  EXPECT_EQ(kbd::ScriptRemaining(), 1);
  EXPECT_EQ(ReadFile("geo.dta"), kGeo);
  EXPECT_NEAR(cast.universalTime, 9.5125, 1e-9);
  EXPECT_EQ(cast.chartTime, 12.3045);  // a place cast keeps the chart time
  const houses::CuspSet expected = Expected(
      LocalSiderealAngle(6, 9.5125, astro::DegreesFromDdMm(30.44)), astro::DegreesFromDdMm(46.28));
  EXPECT_EQ(cusps[0], 0);
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(cusps[h], expected[h], 1e-9) << h;
}

// Murmansk (68°58' N) at RAMC 222.6°: Koch's cusps cross there, so the local chart
// is recast as equal houses from the Koch ascendant, and the header can tell.
TEST_F(CastHousesTest, FarNorthKochGivesEqualHousesFromItsAscendant) {
  WriteFile("geo.dta", "MURMANSK\r\n  33.05  68.58\r\n  33\r\n");
  state_.chart.houseSystem = houses::kKoch;
  const HouseCast cast = CastHouses(state_, "MURMANSK", 3, 9.38).value();
  const CuspSet& cusps = cast.cusps;
  EXPECT_TRUE(cast.status.kochDisordered);
  const double theta = LocalSiderealAngle(6, cast.universalTime, astro::DegreesFromDdMm(33.05));
  ASSERT_NEAR(theta * kRho, 222.58, 0.01);
  houses::CuspSet koch{};
  houses::KochCusps(theta, astro::DegreesFromDdMm(68.58) / kRho, kObliquity,
                    houses::kChartHouseConstants, koch);
  EXPECT_FALSE(houses::CuspsInZodiacOrder(koch));
  EXPECT_EQ(cusps[1], koch[1]);
  EXPECT_TRUE(houses::AreEqualHouses(cusps, 1e-9));
  EXPECT_FALSE(houses::AreEqualHouses(koch, 1));
}

TEST_F(CastHousesTest, NewPlaceIsAskedForAndAppended) {
  // Five characters end each entry without Enter; the latitude comes first.
  kbd::ScriptText("55.45");
  kbd::ScriptText("37.37");
  const CuspSet cusps = CastHouses(state_, "Dubna", 3, 12.3045).value().cusps;
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(gfx::HeadlessDelayTotal(), 1000);
  EXPECT_EQ(ReadFile("geo.dta"), std::string(kGeo) + ReadFile(fs::path(CHART_TEST_SOURCE_DIR) /
                                                              "cast_houses_new_place.golden"));
  const houses::CuspSet expected =
      Expected(LocalSiderealAngle(6, 9.5125, 37.616666666666667), 55.75);
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(cusps[h], expected[h], 1e-9) << h;

  // The second time the place is known.
  const CuspSet again = CastHouses(state_, "Dubna", 3, 12.3045).value().cusps;
  EXPECT_EQ(again, cusps);
  EXPECT_EQ(gfx::HeadlessDelayTotal(), 1000);
}

TEST_F(CastHousesTest, AppendAfterALastLineWithoutLineEnd) {
  const std::string old = "Kiev\r\n  30.31  50.27\r\n  31";
  WriteFile("geo.dta", old);
  kbd::ScriptKeys({'5', 'x', 0, 72, '.', '4', kbd::kEnter});  // others ignored
  kbd::ScriptKeys({kbd::kEnter, '0', kbd::kEnter});           // Enter alone: asked again
  const HouseCast cast = CastHouses(state_, "Lviv", 3, 1.00).value();
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_NEAR(cast.universalTime, 22, 1e-9);
  EXPECT_EQ(ReadFile("geo.dta"), old + "\r\nLviv\r\n   0.00   5.40\r\n   0\r\n");
  // Both records still read back.
  ASSERT_TRUE(FindGeoPlace("Kiev").has_value());
  EXPECT_EQ(FindGeoPlace("Kiev")->latitude, 50.27);
  ASSERT_TRUE(FindGeoPlace("Lviv").has_value());
  EXPECT_EQ(FindGeoPlace("Lviv")->latitude, 5.4);
}

// Enter alone, or a sign or point without a digit, would store the place at 0°:
// it is asked again. Esc at either coordinate cancels the place: nothing is cast
// and geo.dta stays as it was.
TEST_F(CastHousesTest, AnEmptyCoordinateIsAskedAgainAndEscCancels) {
  kbd::ScriptKeys({kbd::kEnter, '-', kbd::kEnter, '.', kbd::kEnter});
  kbd::ScriptText("55.45");
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_FALSE(CastHouses(state_, "Dubna", 3, 12.3045).has_value());
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(gfx::HeadlessDelayTotal(), 4 * 500);
  EXPECT_EQ(ReadFile("geo.dta"), kGeo);
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_FALSE(CastHouses(state_, "Dubna", 3, 12.3045).has_value());
  EXPECT_EQ(ReadFile("geo.dta"), kGeo);
}

TEST_F(CastHousesTest, EmptyGeoFilePromptsAtOnce) {
  WriteFile("geo.dta", "");
  kbd::ScriptText("50.2730.31");
  CastHouses(state_, "Kiev", 3, 12.3045);
  EXPECT_EQ(ReadFile("geo.dta"), "Kiev\r\n  30.31  50.27\r\n  30\r\n");
}

TEST_F(CastHousesTest, GivenMidheavenAtTheBirthPlace) {
  // The MC that the chart moment itself yields at Kiev: the time comes back as it
  // went in, body 8 stays, and the houses are those of that moment.
  const double theta = LocalSiderealAngle(6, 9.5125, astro::DegreesFromDdMm(30.31));
  houses::CuspSet koch{};
  houses::KochCusps(theta, astro::DegreesFromDdMm(50.27) / kRho, kObliquity,
                    houses::kChartHouseConstants, koch);
  state_.view.currentCusps[10] = koch[10];
  state_.chart.longitudeAsRead[8] = 100;
  state_.chart.bodies[8].longitude = 123;
  state_.chart.bodies[8].dailyMotion = 13.2;
  HouseCast cast = CastHouses(state_, "", 3, 12.3045).value();
  MoveChartToCast(state_.chart, cast);
  state_.chart.natalCusps = cast.cusps;
  EXPECT_NEAR(cast.chartTime, 12.3045, 1e-9);
  EXPECT_NEAR(state_.chart.bodies[8].longitude, 100, 1e-9);
  const houses::CuspSet expected = Expected(theta, astro::DegreesFromDdMm(50.27));
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(state_.chart.natalCusps[h], expected[h], 1e-9) << h;

  // Half a day later: every body moves by its own daily motion over the hours the
  // clock moved, kept in 0..360.
  state_.view.currentCusps[10] = std::fmod(koch[10] + 180, 360);
  state_.chart.longitudeAsRead[8] = 2;
  state_.chart.longitudeAsRead[9] = 359.9;
  state_.chart.bodies[9].dailyMotion = 0.98;
  cast = CastHouses(state_, "", 3, 12.3045).value();
  MoveChartToCast(state_.chart, cast);
  state_.chart.natalCusps = cast.cusps;
  const double newClock = astro::HoursFromClock(cast.chartTime);
  const double hours = newClock - 12.5125;
  EXPECT_NEAR(std::fabs(hours), 12 * 0.9972695664235307, 0.05);
  EXPECT_NEAR(state_.chart.bodies[8].longitude, std::fmod(2 + 13.2 * hours / 24 + 360, 360), 1e-3);
  EXPECT_NEAR(state_.chart.bodies[9].longitude, std::fmod(359.9 + 0.98 * hours / 24 + 360, 360),
              1e-4);
  EXPECT_NEAR(state_.chart.natalCusps[10], state_.view.currentCusps[10], 1e-6);
}

// West and south: a leading minus is taken and shown; what is no coordinate is
// asked for again, and the record keeps only what was accepted.
TEST_F(CastHousesTest, SignedCoordinatesAndRefusals) {
  kbd::ScriptText("5545");  // no point: refused
  kbd::ScriptKeys({kbd::kEnter});
  kbd::ScriptText("95");  // beyond the pole: refused
  kbd::ScriptKeys({kbd::kEnter});
  kbd::ScriptText("-34-.36");  // a minus after the first key is ignored
  kbd::ScriptText("200");      // refused
  kbd::ScriptKeys({kbd::kEnter});
  kbd::ScriptText("-58.22");  // the sign does not count among the five
  const CuspSet cusps = CastHouses(state_, "BUENOS AIRES", 3, 12.3045).value().cusps;
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(gfx::HeadlessDelayTotal(), 5 * 500);
  EXPECT_EQ(ReadFile("geo.dta"), std::string(kGeo) + "BUENOS AIRES\r\n -58.22 -34.36\r\n -58\r\n");
  const houses::CuspSet expected =
      Expected(LocalSiderealAngle(6, 9.5125, astro::DegreesFromDdMm(-58.22)),
               astro::DegreesFromDdMm(-34.36));
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(cusps[h], expected[h], 1e-9) << h;
  // Found again with its signs.
  ASSERT_TRUE(FindGeoPlace("BUENOS AIRES").has_value());
  EXPECT_EQ(FindGeoPlace("BUENOS AIRES")->longitude, -58.22);
  EXPECT_EQ(FindGeoPlace("BUENOS AIRES")->latitude, -34.36);
}

TEST_F(CastHousesTest, TheMinusIsEchoed) {
  gfx::SetColor(gfx::kWhite);
  kbd::ScriptText("-1");
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(PromptCoordinate(state_, Coordinate::kLatitude), -1.0);
  EXPECT_TRUE(chart::testing::TextShownAt(128, 450, "-"));
  EXPECT_TRUE(chart::testing::TextShownAt(136, 450, "1"));
}

// A failed append (a file-size limit standing in for a full disk) leaves geo.dta
// as it was: no partial record that would break it for every later lookup.
TEST_F(CastHousesTest, AFailedAppendLeavesThePlaceFileAsItWas) {
  std::string old;
  for (int i = 0; i < 8; ++i) old += "PLACE" + std::to_string(i) + "\r\n  30.31  50.27\r\n  31\r\n";
  WriteFile("geo.dta", old);
  EXPECT_RUN_ERROR(
      {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(old.size() + 10);
        setrlimit(RLIMIT_FSIZE, &limit);
        AppendGeoPlace("NEW PLACE", {-71.04, 42.21});
      },
      101, "geo.dta");
  EXPECT_EQ(ReadFile("geo.dta"), old);
  std::string listing;
  for (const auto& entry : fs::directory_iterator("."))
    listing += entry.path().filename().string() + " ";
  EXPECT_EQ(listing.find(".geo.dta."), std::string::npos) << listing;
}

TEST_F(CastHousesTest, PromptScreen) {
  kbd::ScriptText("55.4");
  kbd::ScriptKeys({kbd::kEnter});
  gfx::SetColor(gfx::kWhite);
  EXPECT_NEAR(PromptCoordinate(state_, Coordinate::kLatitude).value(), 55.4, 1e-12);
  // The label starts at (0, 450); the first typed digit at x 128.
  EXPECT_EQ(gfx::GetPixel(0, 450), gfx::kYellow);
  EXPECT_EQ(gfx::GetPixel(65, 450), gfx::kYellow);
  bool digit = false;
  for (int y = 450; y < 458; ++y)
    for (int x = 128; x < 136; ++x) digit = digit || gfx::GetPixel(x, y) == gfx::kWhite;
  EXPECT_TRUE(digit);
  if (const char* png = std::getenv("CAST_HOUSES_PNG")) gfx::WritePng(png);
  ClearCoordinateStrip(180);
  for (int y = 450; y <= gfx::GetMaxY(); ++y)
    for (int x = 0; x <= 180; ++x) ASSERT_EQ(gfx::GetPixel(x, y), 0);
}

// Which letter image lands where: each image carries its number in the top row
// (leftmost pixel the lowest bit, colour 15); the characters are drawn in colour 14.
TEST_F(CastHousesTest, PromptLabelsLetterByLetter) {
  for (int i = 1; i <= 33; ++i) {
    std::vector<std::uint8_t> pixels(11 * 10, 0);
    for (int bit = 0; bit < 8; ++bit)
      if (i & (1 << bit)) pixels[static_cast<std::size_t>(bit)] = gfx::kWhite;
    state_.view.glyphs.rus[static_cast<std::size_t>(i)] = gfx::EncodeImage(11, 10, pixels);
  }
  auto imageAt = [](int x) {
    int number = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (gfx::GetPixel(x + bit, 450) == gfx::kWhite) number |= 1 << bit;
    return number;
  };
  auto textAt = [](int x) {
    for (int y = 450; y < 458; ++y)
      for (int dx = 0; dx < 8; ++dx)
        if (gfx::GetPixel(x + dx, y) == gfx::kYellow) return true;
    return false;
  };
  struct Piece {
    int x, image;  // image 0: a character of the font
  };
  const std::vector<Piece> latitude = {{0, 26},  {11, 10},  {20, 18}, {29, 16}, {38, 20},
                                       {47, 1},  {56, 0},   {65, 4},  {74, 4},  {83, 0},
                                       {92, 14}, {101, 14}, {110, 0}};  // ШИРОТА(ГГ.ММ)
  const std::vector<Piece> longitude = {
      {0, 5},  {11, 16}, {20, 13}, {29, 4}, {38, 16},  {47, 20},  {56, 1},
      {65, 0}, {74, 4},  {83, 4},  {92, 0}, {101, 14}, {110, 14}, {121, 0}};  // ДОЛГОТА(ГГ.ММ)
  const struct {
    Coordinate which;
    const std::vector<Piece>& label;
    int firstEcho;
  } prompts[] = {{Coordinate::kLatitude, latitude, 128}, {Coordinate::kLongitude, longitude, 138}};
  for (const auto& prompt : prompts) {
    gfx::SetColor(gfx::kYellow);
    kbd::ScriptText("1");
    kbd::ScriptKeys({kbd::kEnter});
    PromptCoordinate(state_, prompt.which);
    for (const Piece& piece : prompt.label) {
      if (piece.image > 0) {
        EXPECT_EQ(imageAt(piece.x), piece.image) << "x " << piece.x;
      } else {
        EXPECT_TRUE(textAt(piece.x)) << "x " << piece.x;
      }
    }
    EXPECT_TRUE(textAt(prompt.firstEcho));
    EXPECT_FALSE(textAt(prompt.firstEcho + 8));
  }
}

TEST_F(CastHousesTest, MissingPlaceFileEndsTheProgram) {
  fs::remove("geo.dta");
  EXPECT_EXIT(CastHouses(state_, "Kiev", 3, 12), ::testing::ExitedWithCode(2), "");
}

// ---------------------------------------------------------------- the key loop

// The chart program's L and N keys with the sample chart of the key-loop tests
// (Koch, zone 3, chart time 12.3045, birth place МОСКВА, residence КИЕВ).
class ChartKeysCastTest : public chart_test::ChartDirTest {
 protected:
  void SetUp() override {
    ChartDirTest::SetUp();
    WriteFile("st.dta", "6.0\r\n");
    WriteFile("geo.dta", kGeo);
    kbd::ScriptClear();
    LoadChartData(state_);
    ASSERT_TRUE(StartChartScreen(state_));
  }
  void TearDown() override {
    kbd::ScriptClear();
    if (gfx::GraphicsActive()) gfx::CloseGraph();
    ChartDirTest::TearDown();
  }

  houses::CuspSet Expected(double longitude, double latitude) const {
    const double ut = UniversalTime(astro::HoursFromClock(12.3045), 3);
    houses::CuspSet c{};
    houses::ComputeHouses(LocalSiderealAngle(6, ut, longitude), latitude / kRho, 1,
                          state_.chart.obliquity, houses::kChartHouseConstants, c);
    return c;
  }

  static constexpr auto kMoscow = dos::Cp866("МОСКВА");
  static constexpr auto kKiev = dos::Cp866("КИЕВ");
  static constexpr auto kDubna = dos::Cp866("ДУБНА");
  const std::string kGeo = chart_test::Lines(
      {kMoscow.str(), "  37.37  55.45", "  37", kKiev.str(), "  30.31  50.27", "  31"});
  ChartState state_;
};

TEST_F(ChartKeysCastTest, LocalKeyCastsATypedPlaceAndAddsItOnce) {
  // Natal mode with the file's local set: L shows it without asking.
  EXPECT_EQ(HandleChartKey(state_, 'L'), KeyResult::kNewPass);
  ASSERT_EQ(state_.view.mode, ChartMode::kLocal);

  // In local mode L asks for a place; a new one is asked for its coordinates.
  kbd::ScriptText(kDubna.view());
  kbd::ScriptKeys({kbd::kEnter});
  kbd::ScriptText("55.4537.37");
  EXPECT_EQ(HandleChartKey(state_, 'l'), KeyResult::kNewPass);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(state_.view.mode, ChartMode::kLocal);
  EXPECT_EQ(state_.chart.chartTime, 12.3045);  // restored after the cast
  EXPECT_NE(state_.chart.localCusps, state_.chart.natalCusps);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.localCusps);
  const houses::CuspSet expected = Expected(37.616666666666667, 55.75);
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(state_.chart.localCusps[h], expected[h], 1e-9) << h;
  EXPECT_EQ(chart_test::ReadFile("geo.dta"), kGeo + GeoRecord(kDubna.view(), {37.37, 55.45}));

  // The same name again: found in geo.dta, no coordinate keys read.
  const CuspSet first = state_.chart.localCusps;
  kbd::ScriptText(kDubna.view());
  kbd::ScriptKeys({kbd::kEnter, '7'});
  EXPECT_EQ(HandleChartKey(state_, 164), KeyResult::kNewPass);  // д
  EXPECT_EQ(kbd::ScriptRemaining(), 1);
  EXPECT_EQ(state_.chart.localCusps, first);
  EXPECT_EQ(chart_test::ReadFile("geo.dta"), kGeo + GeoRecord(kDubna.view(), {37.37, 55.45}));
}

// A new place cancelled with Esc at its coordinates: the local chart, the mode and
// geo.dta stay as they were.
TEST_F(ChartKeysCastTest, ANewPlaceCancelledAtItsCoordinatesChangesNothing) {
  EXPECT_EQ(HandleChartKey(state_, 'L'), KeyResult::kNewPass);
  const CuspSet local = state_.chart.localCusps;
  const std::string residence = state_.chart.residencePlace;
  kbd::ScriptText(kDubna.view());
  kbd::ScriptKeys({kbd::kEnter, '5', '5', kbd::kEsc});
  EXPECT_EQ(HandleChartKey(state_, 'l'), KeyResult::kNewPass);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(state_.chart.localCusps, local);
  EXPECT_EQ(state_.view.currentCusps, local);
  EXPECT_EQ(state_.chart.residencePlace, residence);
  EXPECT_TRUE(state_.view.typedPlace.empty());
  EXPECT_EQ(chart_test::ReadFile("geo.dta"), kGeo);
}

TEST_F(ChartKeysCastTest, NatalKeyCorrectsTheMidheavenAndResets) {
  const double moonAsRead = state_.chart.bodies[8].longitude;
  // N, then 12 and a non-digit, then the two minute digits 30: MC 12°30'.
  kbd::ScriptText("12x30");
  EXPECT_EQ(HandleChartKey(state_, 'N'), KeyResult::kNewPass);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_NEAR(state_.chart.natalCusps[10], 12.5, 1e-9);
  EXPECT_EQ(state_.view.currentCusps, state_.chart.natalCusps);
  // The chart time is now the moment 12°30' culminates in Moscow; body 8 has moved
  // by its daily motion over the hours of the change.
  const double change =
      astro::HoursFromClock(state_.chart.chartTime) - astro::HoursFromClock(12.3045);
  EXPECT_NE(state_.chart.chartTime, 12.3045);
  double moon = moonAsRead + state_.chart.bodies[8].dailyMotion * change / 24;
  if (moon < 0) moon += 360;
  if (moon >= 360) moon -= 360;
  EXPECT_NEAR(state_.chart.bodies[8].longitude, moon, 1e-3);  // the chart time keeps whole seconds
  // The residence got its local cusps for that moment.
  EXPECT_NE(state_.chart.localCusps, state_.chart.natalCusps);

  // N and at once a non-digit: back to the file's chart.
  kbd::ScriptText("x");
  HandleChartKey(state_, 'n');
  EXPECT_EQ(state_.chart.natalCusps, state_.chart.fileNatalCusps);
  EXPECT_EQ(state_.chart.bodies[8].longitude, moonAsRead);
  EXPECT_EQ(state_.chart.chartTime, 12.3045);
  const houses::CuspSet kiev =
      Expected(astro::DegreesFromDdMm(30.31), astro::DegreesFromDdMm(50.27));
  for (int h = 1; h <= 12; ++h) EXPECT_NEAR(state_.chart.localCusps[h], kiev[h], 1e-9) << h;
}

}  // namespace
}  // namespace chart
