// The aspect table and the chart's text against the wheel drawn from the same
// chart, and the chart's pictures: enlarged PNG and SVG through a real renderer.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/relation_grid.h"
#include "astro/wheel_geometry.h"
#include "chart/chart_picture.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/chart_text.h"
#include "chart/relation_screen.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "platform/vector_picture.h"
#include "tests/support/files.h"

namespace chart {
namespace {

namespace fs = std::filesystem;

// The sample chart's data directory, copied for each test.
class SampleChartTest : public test_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::copy(SAMPLE_DATA_DIR, dir_ / "data", fs::copy_options::recursive);
    fs::current_path(dir_ / "data");
    state_ = std::make_unique<ChartState>();
  }
  void TearDown() override {
    gfx::StopVectorRecording();
    gfx::CloseGraph();
    TempDirTest::TearDown();
  }
  std::unique_ptr<ChartState> state_;
};

// Draws the aspect line of a table entry again in colour 0 with the wheel's stroke;
// returns how many of its pixels had the line's colour in the picture as drawn.
int EraseLine(const ChartState& state, const GridAspect& a,
              const std::vector<std::uint8_t>& drawn) {
  const WheelFrame frame = MakeWheelFrame(state);
  const Pixel p = WheelPoint(frame, kInnerRadius, ScreenAngle(frame, state.view.points[a.i]));
  const Pixel q = WheelPoint(frame, kInnerRadius, ScreenAngle(frame, state.view.points[a.j]));
  const AspectStyle style = AspectStyleOf(a.k, state.view.aspects[a.k]);
  std::vector<std::uint8_t> before(gfx::Framebuffer(), gfx::Framebuffer() + 640 * 480);
  gfx::ClearDevice();  // the line alone, in white, then taken out of the picture
  gfx::SetColor(gfx::kWhite);
  if (style.stroke == AspectStroke::kDashed) gfx::SetLineStyle(gfx::kDashedLn, 0, gfx::kNormWidth);
  if (style.stroke == AspectStroke::kDottedThick) {
    gfx::SetLineStyle(gfx::kDottedLn, 0, gfx::kThickWidth);
  }
  gfx::Line(p.x, p.y, q.x, q.y);
  if (style.stroke == AspectStroke::kDouble || style.stroke == AspectStroke::kTriple) {
    gfx::Line(p.x + 1, p.y, q.x + 1, q.y);
  }
  if (style.stroke == AspectStroke::kTriple) gfx::Line(p.x, p.y + 1, q.x, q.y + 1);
  gfx::SetLineStyle(gfx::kSolidLn, 0, gfx::kNormWidth);
  int found = 0;
  std::vector<std::uint8_t> after = before;
  for (int i = 0; i < 640 * 480; ++i) {
    if (gfx::Framebuffer()[i] != gfx::kWhite) continue;
    found += drawn[i] == style.colour;
    after[i] = 0;
  }
  for (int i = 0; i < 640 * 480; ++i) gfx::PutPixel(i % 640, i / 640, after[i]);
  return found;
}

// Pixels of the aspect colours inside the inner circle, the centre emblem left out.
int AspectPixelsInside(const ChartState& state) {
  int count = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int dx = x - state.view.centreX;
      const int dy = y - state.view.centreY;
      if (dx * dx + dy * dy >= 108 * 108 || (std::abs(dx) < 12 && std::abs(dy) < 14)) continue;
      const int c = gfx::Framebuffer()[y * 640 + x];
      count += c == gfx::kLightBlue || c == gfx::kLightGreen || c == gfx::kLightRed ||
               c == gfx::kLightMagenta;
    }
  }
  return count;
}

// The sample, and the sample with seven bodies crowded into nine degrees (spread
// on the wheel) and one of them opposite: the table holds exactly the lines the
// wheel drew. Every line of the table is on the screen, and once they are all
// drawn over, no aspect line is left inside the inner circle.
TEST_F(SampleChartTest, TheTableHoldsTheWheelsOwnAspectLines) {
  DrawFirstPassOffscreen(*state_, true, false);
  for (const bool crowded : {false, true}) {
    if (crowded) {
      const double crowd[] = {100, 101.5, 102, 104, 105, 106.5, 108};
      for (int k = 0; k < 7; ++k) state_->chart.bodies[k].longitude = crowd[k];
      state_->chart.bodies[9].longitude = 283.2;
      gfx::ClearDevice();
      DrawChartPass(*state_);
    }
    const std::vector<GridAspect> grid = StateWheelAspects(*state_);
    const std::vector<std::uint8_t> drawn(gfx::Framebuffer(), gfx::Framebuffer() + 640 * 480);
    int lines = 0;
    for (const GridAspect& a : grid) {
      if (a.k == 0) continue;
      ++lines;
      EXPECT_GT(EraseLine(*state_, a, drawn), 0) << a.i << "-" << a.j << " k " << a.k;
    }
    EXPECT_GT(lines, crowded ? 10 : 20);
    EXPECT_EQ(AspectPixelsInside(*state_), 0) << (crowded ? "crowded" : "sample");
    // The conjunctions: bodies next to each other by longitude within their orb.
    for (const GridAspect& a : grid) {
      if (a.k != 0) continue;
      EXPECT_LE(a.orb, PairOrb(state_->settings.objectOrb, a.i, a.j) + 1e-9);
    }
    if (crowded) {
      // The crowd's neighbours 0.5 to 2 degrees apart are conjunct in the table.
      for (const auto& [i, j] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 6}}) {
        EXPECT_TRUE(
            std::any_of(grid.begin(), grid.end(),
                        [&](const GridAspect& a) { return a.k == 0 && a.i == i && a.j == j; }))
            << i << "-" << j;
      }
    }
  }
}

// A: applying when the orb is smaller a moment later, with the bodies moved by
// their daily motions (the cusps stand still).
TEST_F(SampleChartTest, ApplyingAndSeparatingFollowTheDailyMotions) {
  DrawFirstPassOffscreen(*state_, true, false);
  const std::vector<GridAspect> grid = StateWheelAspects(*state_);
  ASSERT_FALSE(grid.empty());
  int applying = 0;
  for (const GridAspect& a : grid) {
    const auto at = [&](int p, double days) {
      return p < kBodyCount
                 ? state_->chart.bodies[p].longitude + days * state_->chart.bodies[p].dailyMotion
                 : state_->view.points[p];
    };
    const auto orb = [&](double days) {
      double d = std::fabs(at(a.j, days) - at(a.i, days));
      if (d > 180) d = 360 - d;
      return std::fabs(d - a.angle);
    };
    EXPECT_NEAR(orb(0), a.orb, 1e-9);
    EXPECT_EQ(orb(0.001) < orb(0), a.applying) << a.i << "-" << a.j;
    applying += a.applying;
  }
  EXPECT_GT(applying, 0);
  EXPECT_LT(applying, static_cast<int>(grid.size()));
}

// A body exactly on a cusp of the sample's (unequal) houses belongs to the house
// that begins there; just before it, to the house before.
TEST_F(SampleChartTest, HousesOfTheBodiesAgainstTheCusps) {
  DrawFirstPassOffscreen(*state_, true, false);
  for (const CuspSet* cusps : {&state_->chart.natalCusps, &state_->chart.localCusps}) {
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(HouseOfLongitude((*cusps)[i], *cusps), i);
      EXPECT_EQ(HouseOfLongitude((*cusps)[i] - 1e-6, *cusps), i == 1 ? 12 : i - 1);
      const double middle = (*cusps)[i] + astro::Reduce360((*cusps)[i % 12 + 1] - (*cusps)[i]) / 2;
      EXPECT_EQ(HouseOfLongitude(middle, *cusps), i);
    }
  }
}

// A (or the Cyrillic letter on its key) opens the table, Esc or A goes back to the
// wheel, drawn anew.
TEST_F(SampleChartTest, KeyAOpensTheTableAndEscOrAReturns) {
  kbd::ScriptKeys({'a', 'x', kbd::kEsc, 228, 'A', kbd::kEsc});
  EXPECT_EQ(RunChart(*state_), 0);
  EXPECT_EQ(state_->view.passCount, 3);
  gfx::CloseGraph();
  // The table of the first pass, as --png --aspects writes it.
  state_ = std::make_unique<ChartState>();
  DrawFirstPassOffscreen(*state_, true, true);
  int grid = 0;
  for (int i = 0; i < 640 * 480; ++i) grid += gfx::Framebuffer()[i] == gfx::kDarkGray;
  EXPECT_GT(grid, 3000);  // the cells' frames
}

// Runs the real program in the data directory; its standard output.
std::string RunProgram(const std::string& arguments, int* status = nullptr) {
  const std::string command = std::string("'") + CHART_PROGRAM + "' " + arguments;
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int result = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

std::vector<std::vector<std::string>> TabRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST_F(SampleChartTest, ChartTextReadsBackAsTheChart) {
  int status = -1;
  const auto rows = TabRows(RunProgram("--text", &status));
  EXPECT_EQ(status, 0);
  DrawFirstPassOffscreen(*state_, true, false);
  const std::vector<GridAspect> grid = StateWheelAspects(*state_);
  ASSERT_EQ(rows.size(), 14 + 12 + grid.size());
  const char* kSigns[] = {"ОВЕН", "ТЕЛЕЦ",    "БЛИЗНЕЦЫ", "РАК",     "ЛЕВ",     "ДЕВА",
                          "ВЕСЫ", "СКОРПИОН", "СТРЕЛЕЦ",  "КОЗЕРОГ", "ВОДОЛЕЙ", "РЫБЫ"};
  const auto expectPosition = [&](const std::vector<std::string>& row, double longitude) {
    ASSERT_EQ(row.size(), 8u);
    const SignPosition pos = ShownPosition(longitude);
    EXPECT_EQ(row[1], kSigns[pos.sign]) << row[0];
    EXPECT_EQ(std::stoi(row[2]), pos.degrees) << row[0];
    EXPECT_EQ(std::stoi(row[3]), pos.minutes) << row[0];
    EXPECT_EQ(std::stoi(row[6]), HouseOfLongitude(longitude, state_->chart.natalCusps)) << row[0];
    EXPECT_EQ(std::stoi(row[7]), HouseOfLongitude(longitude, state_->chart.localCusps)) << row[0];
  };
  EXPECT_EQ(rows[0][0], "ПЛУТОН");
  EXPECT_EQ(rows[9][0], "СОЛНЦЕ");
  for (int k = 0; k < kBodyCount; ++k) {
    expectPosition(rows[k], state_->chart.bodies[k].longitude);
    EXPECT_NEAR(std::stod(rows[k][4]), state_->chart.bodies[k].dailyMotion, 5e-5);
    EXPECT_EQ(rows[k][5], state_->chart.bodies[k].dailyMotion < 0 ? "R" : "");
  }
  const char* kCusps[] = {"ASC", "II",   "III", "IV", "V",  "VI",
                          "VII", "VIII", "IX",  "MC", "XI", "XII"};
  for (int i = 1; i <= 12; ++i) {
    const auto& row = rows[kBodyCount + i - 1];
    EXPECT_EQ(row[0], kCusps[i - 1]);
    expectPosition(row, state_->chart.natalCusps[i]);
    EXPECT_EQ(row[6], std::to_string(i));  // a cusp stands in its own house
  }
  for (std::size_t n = 0; n < grid.size(); ++n) {
    const auto& row = rows[26 + n];
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(std::stoi(row[1]), RoundHalfEven(grid[n].angle));
    EXPECT_NEAR(std::stod(row[3]), grid[n].orb, 0.005);
    EXPECT_EQ(row[4], grid[n].applying ? "A" : "S");
  }
}

// A PNG file as 0xRRGGBB pixels (any colour type), empty when it cannot be read.
std::vector<std::uint32_t> ReadRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<std::uint32_t> rgb(bytes.size() / 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] =
        static_cast<std::uint32_t>(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  }
  return rgb;
}

TEST_F(SampleChartTest, ScaledPngIsThePictureWithEveryPixelDoubled) {
  ASSERT_EQ(RunProgram("--png one.png --aspects --light"), "");
  ASSERT_EQ(RunProgram("--png two.png --aspects --light --scale 2"), "");
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const auto one = ReadRgb("one.png", w1, h1);
  const auto two = ReadRgb("two.png", w2, h2);
  ASSERT_EQ(w1, 640);
  ASSERT_EQ(h1, 480);
  ASSERT_EQ(w2, 1280);
  ASSERT_EQ(h2, 960);
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      ASSERT_EQ(two[y * 1280 + x], one[(y / 2) * 640 + x / 2]) << x << "," << y;
    }
  }
  int status = 0;
  RunProgram("--png bad.png --scale 17 2>/dev/null", &status);
  EXPECT_EQ(status, 2);
  RunProgram("--svg bad.svg --scale 2 2>/dev/null", &status);
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(fs::exists("bad.png"));
}

// The SVG of each screen, rendered by rsvg-convert at 640 x 480, against the PNG of
// the same screen: at most 4 % of the pixels may differ.
TEST_F(SampleChartTest, SvgRenderedByARealRendererMatchesThePicture) {
  const std::string options[] = {"", "--light", "--aspects", "--aspects --light"};
  for (const std::string& o : options) {
    ASSERT_EQ(RunProgram("--png p.png --svg p.svg " + o), "") << o;
    const std::string svg = test_support::ReadFile("p.svg");
    EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
    ASSERT_EQ(std::system("rsvg-convert -w 640 -h 480 p.svg -o r.png"), 0)
        << "rsvg-convert (librsvg2-bin, make deps)";
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const auto png = ReadRgb("p.png", w1, h1);
    const auto rendered = ReadRgb("r.png", w2, h2);
    ASSERT_EQ(png.size(), 640u * 480u);
    ASSERT_EQ(rendered.size(), png.size());
    int differing = 0;
    for (std::size_t i = 0; i < png.size(); ++i) differing += png[i] != rendered[i];
    EXPECT_LE(differing, 640 * 480 * 4 / 100) << o;
    std::printf("[ svg %-18s ] %d pixels of 307200 differ\n", o.c_str(), differing);
  }
}

}  // namespace
}  // namespace chart
