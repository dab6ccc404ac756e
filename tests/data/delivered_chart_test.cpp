// The chart program on the delivered data directory: it starts, draws, finds both
// chart places in geo.dta and casts for them the cusps that orgd.dta holds. The
// screens are also written as PNG files beside the test for looking at.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "astro/sexagesimal.h"
#include "chart/cast_houses.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/chart_state.h"
#include "chart/settings_screen.h"
#include "data/tools/cp866_text.h"
#include "formats/geo_file.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/keyboard_script.h"

namespace {

namespace fs = std::filesystem;

// A copy of the data directory as the current directory, so that nothing the
// program might write reaches build/data.
class DeliveredChart : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // One directory per test: CTest runs the tests of this fixture side by side.
    work_ = home_ / (std::string("delivered_chart_") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
    for (const auto& entry : fs::directory_iterator(ASTRO_DATA_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), work_ / entry.path().filename());
    }
    for (const char* name : {"conf.dta", "geo.dta"}) {
      fs::copy_file(fs::path(ASTRO_DELIVERED_DIR) / name, work_ / name,
                    fs::copy_options::overwrite_existing);
    }
    fs::current_path(work_);
    kbd::ScriptClear();
    chart::LoadChartData(state_);
    ASSERT_TRUE(chart::StartChartScreen(state_));
  }
  void TearDown() override {
    gfx::CloseGraph();
    fs::current_path(home_);
    fs::remove_all(work_);
  }
  void Snapshot(const char* name) { ASSERT_TRUE(gfx::WritePng((home_ / name).string())); }

  fs::path home_, work_;
  chart::ChartState state_;
};

TEST_F(DeliveredChart, StartsAndDrawsTheSampleChart) {
  EXPECT_EQ(state_.chart.chartName, dos::Utf8ToCp866("ОРЛОВА АННА"));
  EXPECT_EQ(state_.chart.birthPlace, dos::Utf8ToCp866("КИЕВ"));
  EXPECT_EQ(state_.chart.residencePlace, dos::Utf8ToCp866("МОСКВА"));
  EXPECT_EQ(state_.chart.year, 1972);
  EXPECT_TRUE(state_.chart.localSetPresent);
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.view.houseSystemName, "KOX");
  chart::DrawChartPass(state_);
  int lit = 0;
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i)
    lit += gfx::Framebuffer()[i] != 0;
  EXPECT_GT(lit, 10000);
  Snapshot("delivered_chart.png");
}

// Casting for a place of geo.dta asks for nothing (an empty key script would
// throw) and gives the cusps of orgd.dta: the natal set for the birth place, the
// local set for the residence (orgd.dta keeps 4 decimals). Both agree with Swiss
// Ephemeris' Koch houses for the chart's moment and the place as geo.dta holds it
// to 3″ (the true obliquity of the date, the sky's sidereal time).
TEST_F(DeliveredChart, CastingForBothPlacesGivesTheFileCuspsAndTheSky) {
  struct Case {
    std::string place;
    chart::CuspSet expected;
  };
  const Case cases[] = {{state_.chart.birthPlace, state_.chart.natalCusps},
                        {state_.chart.residencePlace, state_.chart.localCusps}};
  for (const auto& c : cases) {
    SCOPED_TRACE(dos::Cp866ToUtf8(c.place));
    const chart::CuspSet cusps =
        chart::CastHouses(state_, c.place, state_.chart.timeZone, state_.chart.chartTime)
            .value()
            .cusps;
    const std::optional<chart::GeoPlace> place = chart::FindGeoPlace(c.place);
    ASSERT_TRUE(place.has_value());
    double sky[13], ascmc[10];
    swe_houses(state_.chart.julianDay, astro::DegreesFromDdMm(place->latitude),
               astro::DegreesFromDdMm(place->longitude), 'K', sky, ascmc);
    for (int i = 1; i <= 12; ++i) {
      EXPECT_NEAR(cusps[i], c.expected[i], 0.0002) << "cusp " << i;
      EXPECT_LT(std::fabs(std::remainder(cusps[i] - sky[i], 360.0)) * 60, 0.05) << "cusp " << i;
    }
  }
  EXPECT_EQ(datatools::ReadFile("geo.dta"),
            datatools::ReadFile(std::string(ASTRO_DELIVERED_DIR) + "/geo.dta"));
}

// The midheaven correction on the sample: N 1 2 x 3 0 types 12°30' Aries, which
// culminates in Kyiv on 17.05.1972 at 10:03:36 (Swiss Ephemeris); the header must
// show that moment within 2 seconds.
TEST_F(DeliveredChart, MidheavenCorrectionShowsTheTrueCulmination) {
  kbd::ScriptText("12x30");
  chart::HandleChartKey(state_, 'N');
  EXPECT_NEAR(state_.chart.natalCusps[10], 12.5, 0.01);
  const double shown =
      astro::HoursFromClock(dos::TextToReal(chart::ChartTimeText(state_.chart.chartTime)));
  EXPECT_NEAR(shown * 3600, 10 * 3600 + 3 * 60 + 36, 2)
      << chart::ChartTimeText(state_.chart.chartTime);
  chart::DrawChartPass(state_);
  Snapshot("delivered_chart_mc.png");
}

TEST_F(DeliveredChart, SettingsScreenShowsTheFactorySettings) {
  const auto before = state_.settings;
  // With no key to read the screen stays as drawn.
  EXPECT_THROW(chart::RunSettingsScreen(state_), kbd::ScriptExhausted);
  Snapshot("delivered_settings.png");
  kbd::ScriptKeys({27});
  chart::RunSettingsScreen(state_);
  EXPECT_EQ(state_.settings.majorAngle, before.majorAngle);
  EXPECT_EQ(state_.settings.minorAngle, before.minorAngle);
  EXPECT_EQ(datatools::ReadFile("conf.dta"),
            datatools::ReadFile(std::string(ASTRO_DELIVERED_DIR) + "/conf.dta"));
}

}  // namespace
