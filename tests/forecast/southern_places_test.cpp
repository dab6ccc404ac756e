// Charts of places south of the equator and west of Greenwich: the program reads
// their D.MMSS coordinates as the places they are, and its report files hold, event
// for event and day for day, what the calculations give for the chart with the
// coordinates converted by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "astro/event_search.h"
#include "astro/progressions.h"
#include "forecast/program.h"
#include "forecast/report_format.h"
#include "formats/input_files.h"
#include "platform/console/console_capture.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/forecast/chart_fixture.h"

namespace forecast {
namespace {

using forecast_test::ChartFixture;
using forecast_test::ReadFile;
using forecast_test::TempDir;

struct Place {
  const char* name;
  const char* longitude;  // ORG1.DTA line 16, D.MMSS
  const char* latitude;   // line 17
  double longitudeDegrees;
  double latitudeDegrees;
};

// The coordinates written out by hand: degrees + minutes / 60 + seconds / 3600.
const Place kPlaces[] = {
    {"Sydney", "151.1240", "-33.5200", 151 + 12 / 60.0 + 40 / 3600.0, -(33 + 52 / 60.0)},
    {"Buenos Aires", "-58.2200", "-34.3600", -(58 + 22 / 60.0), -(34 + 36 / 60.0)},
    {"Cape Town", "18.2525", "-33.5525", 18 + 25 / 60.0 + 25 / 3600.0,
     -(33 + 55 / 60.0 + 25 / 3600.0)},
    {"a whole degree south", "-71.0000", "-34.0000", -71, -34},
};

// The event lines of a report file: every line that is neither the two heading
// lines, nor empty, nor a text line (those start with the mark or with a text).
std::vector<std::string> ReportEventLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (++number <= 2 || line.empty()) continue;
    if (line.rfind(" +", 0) == 0 || line.rfind(" -", 0) == 0 || line.rfind("O text", 0) == 0) {
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

class SouthernPlacesTest : public testing::Test {
 protected:
  void SetUp() override {
    con::CaptureReset();
    kbd::ScriptClear();
  }
};

TEST_F(SouthernPlacesTest, ReportsAgreeWithTheChartConvertedByHand) {
  // Slow progression, fast progression and real directions, each with Koch and
  // with Placidus: the houses of the residence depend on its latitude.
  const struct {
    int mode;
    const char* file;
  } kModes[] = {{1, "MO2103-5.TXT"}, {2, "BO2103-5.TXT"}, {4, "RO2103-5.TXT"}};
  for (const Place& place : kPlaces) {
    for (const int houseSystem : {1, 2}) {
      for (const auto& m : kModes) {
        SCOPED_TRACE(std::string(place.name) + ", houses " + std::to_string(houseSystem) +
                     ", mode " + std::to_string(m.mode));
        TempDir dir;
        ChartFixture fixture;
        fixture.residenceLongitude = place.longitude;
        fixture.residenceLatitude = place.latitude;
        forecast_test::WriteDataSet(fixture);
        forecast_test::WriteFile("HSYSTEM.DTA", std::to_string(houseSystem) + "\r\n");

        NatalChart natal;
        ASSERT_TRUE(LoadNatalChart(natal));
        const auto latitude = static_cast<float>(place.latitudeDegrees);
        const float longitude = static_cast<float>(place.longitudeDegrees) / 15.0f;
        EXPECT_FLOAT_EQ(natal.residenceLatitude, latitude);
        EXPECT_FLOAT_EQ(natal.residenceLongitude, longitude);

        // The program, through its menus: one period, then Esc.
        con::CaptureReset();
        kbd::ScriptClear();
        if (m.mode == 2) kbd::ScriptExtended(kbd::kRight);
        if (m.mode == 4) {
          kbd::ScriptExtended(kbd::kDown);
          kbd::ScriptExtended(kbd::kRight);
        }
        kbd::ScriptKeys({kbd::kEnter, kbd::kEnter, kbd::kEnter});
        kbd::ScriptText("21.03.1995\r");
        kbd::ScriptKeys({' ', kbd::kEsc, kbd::kEsc});
        ASSERT_EQ(RunForecastProgram(), 0);
        const std::vector<std::string> written = ReportEventLines(ReadFile(m.file));

        // The same chart with the residence set by hand.
        NatalChart byHand = natal;
        byHand.residenceLatitude = latitude;
        byHand.residenceLongitude = longitude;
        NphTable nph{};
        LoadNphTable(nph);
        const CalendarDate date = Date(21, 3, 1995);
        const ProgressedChart chart = ComputeForecastChart(byHand, date, m.mode, houseSystem).chart;
        std::vector<std::string> expected;
        int cuspEvents = 0;
        for (const AspectEvent& event : FindAspectEvents(chart, byHand, date, m.mode)) {
          expected.push_back(EventLine(event, nph));
          if (event.progressedPoint >= kFirstCuspPoint) ++cuspEvents;
        }
        EXPECT_EQ(written, expected);
        // The report says something about the houses of the place.
        EXPECT_GT(cuspEvents, 0);
      }
    }
  }
}

}  // namespace
}  // namespace forecast
