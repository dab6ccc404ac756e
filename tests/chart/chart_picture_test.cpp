// The chart screen as a picture: F2 at the prompt, the picture names, and the
// real program's --png and --light pictures against the headless screen.
#include "chart/chart_picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "platform/vector_picture.h"
#include "tests/chart/chart_core_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A PNG file read back: its pixels as palette indexes and its palette.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indexes;
  std::vector<std::uint32_t> palette;
};

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool ReadPng(std::FILE* file, Picture& picture) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const bool indexed =
      png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  if (indexed) {
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) {
      picture.palette.push_back(static_cast<std::uint32_t>(colours[i].red) << 16 |
                                static_cast<std::uint32_t>(colours[i].green) << 8 |
                                colours[i].blue);
    }
    picture.indexes.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
      png_read_row(png, picture.indexes.data() + static_cast<std::size_t>(y) * picture.width,
                   nullptr);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return indexed;
}

Picture ReadPicture(const std::string& path) {
  Picture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  if (!ReadPng(file, picture)) picture = Picture{};
  std::fclose(file);
  return picture;
}

// FNV-1a over the colour indexes.
std::uint64_t Checksum(const std::uint8_t* pixels, std::size_t count) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < count; ++i) hash = (hash ^ pixels[i]) * 1099511628211ull;
  return hash;
}

std::uint64_t FramebufferChecksum() {
  return Checksum(gfx::Framebuffer(), gfx::kScreenWidth * gfx::kScreenHeight);
}

std::uint64_t PictureChecksum(const Picture& picture) {
  return Checksum(picture.indexes.data(), picture.indexes.size());
}

// The note strip below the prompt line: x 0..260, y 462..479.
bool InNoteStrip(std::size_t i) {
  return i % 640 <= 260 && i / 640 >= 462;
}

TEST(PictureFileNameTest, ChartNameAndDate) {
  struct Case {
    std::string chartName;  // UTF-8 here, CP866 for the call
    int number;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ОРЛОВА АННА", 1, "ОРЛОВА_АННА-05032026.png"},
      {"ОРЛОВА АННА", 2, "ОРЛОВА_АННА-05032026-2.png"},
      {"  A/B*C:D  ", 1, "ABCD-05032026.png"},  // no directory steps, no odd characters
      {"../..", 1, "chart-05032026.png"},
      {"", 1, "chart-05032026.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        chart::PictureFileName(dos::Utf8ToCp866(c.chartName), dos::Date{5, 3, 2026}, c.number),
        c.expected)
        << c.chartName;
  }
}

class ChartPictureTest : public chart_test::ChartDirTest {
 protected:
  void SetUp() override {
    ChartDirTest::SetUp();
    kbd::ScriptClear();
  }
  void TearDown() override {
    kbd::ScriptClear();
    if (gfx::GraphicsActive()) gfx::CloseGraph();
    ChartDirTest::TearDown();
  }
  chart::ChartState state_;
};

TEST_F(ChartPictureTest, F2SavesTheScreenUnderAFreeNameAndSaysSo) {
  const dos::Date today = dos::Today();
  chart::LoadChartData(state_);
  const std::string first = chart::PictureFileName(state_.chart.chartName, today, 1);
  const std::string second = chart::PictureFileName(state_.chart.chartName, today, 2);
  test_support::WriteFile(second, "an older picture");  // taken names are skipped
  const std::string third = chart::PictureFileName(state_.chart.chartName, today, 3);

  // F2, F2, then no more keys: the program is left waiting at the prompt.
  kbd::ScriptExtended(kbd::kF2);
  kbd::ScriptExtended(kbd::kF2);
  EXPECT_THROW(chart::RunChart(state_), kbd::ScriptExhausted);
  EXPECT_EQ(state_.view.passCount, 1);  // saving does not redraw
  EXPECT_EQ(test_support::ReadFile(second), "an older picture");
  const Picture one = ReadPicture(first);
  const Picture two = ReadPicture(third);
  ASSERT_EQ(one.width, 640);
  ASSERT_EQ(one.height, 480);
  // Both are the chart screen with its prompt; the note of the first save is gone
  // from the second picture.
  EXPECT_EQ(PictureChecksum(one), PictureChecksum(two));
  int notePixels = 0;
  std::vector<std::uint8_t> rest;
  for (std::size_t i = 0; i < one.indexes.size(); ++i) {
    if (InNoteStrip(i)) {
      EXPECT_EQ(one.indexes[i], 0) << "the strip before the first note";
      if (gfx::Framebuffer()[i] != 0) ++notePixels;
    } else {
      EXPECT_EQ(gfx::Framebuffer()[i], one.indexes[i]) << i;
    }
  }
  EXPECT_GT(notePixels, 100);  // the note at the prompt, the picture's name
}

TEST_F(ChartPictureTest, TheNoteIsClearedBeforeTheNextKeyActs) {
  auto lines = chart_test::PersonLines();
  lines[12] = lines[2];  // no residence place: the reset below does not redraw
  test_support::WriteFile("org1.dta", chart_test::Lines(lines));
  // F2, then N and a non-digit (the reset that does not redraw), then Esc.
  kbd::ScriptExtended(kbd::kF2);
  kbd::ScriptKeys({'n', 'x', kbd::kEsc});
  EXPECT_EQ(chart::RunChart(state_), 0);
  EXPECT_EQ(state_.view.passCount, 1);
  for (std::size_t i = 0; i < 640 * 480; ++i) {
    if (InNoteStrip(i)) {
      ASSERT_EQ(gfx::Framebuffer()[i], 0) << i % 640 << "," << i / 640;
    }
  }
}

// Runs the real chart program in `dir` with no display; returns its exit status.
int RunChartProgram(const fs::path& dir, std::vector<std::string> arguments) {
  std::vector<std::string> words = {CHART_PROGRAM, "--dir", dir.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ChartProgramPictureTest = test_support::TempDirTest;

TEST_F(ChartProgramPictureTest, PngOfTheSampleChartIsTheFramebufferAndLightLeavesOutTheKeys) {
  fs::copy(SAMPLE_DATA_DIR, dir_ / "data", fs::copy_options::recursive);
  ASSERT_EQ(RunChartProgram(dir_ / "data", {"--png", (dir_ / "w.png").string()}), 0);
  ASSERT_EQ(RunChartProgram(dir_ / "data", {"--png", (dir_ / "l.png").string(), "--light"}), 0);
  const Picture screen = ReadPicture((dir_ / "w.png").string());
  const Picture light = ReadPicture((dir_ / "l.png").string());
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);

  // The same first pass drawn here, without a window: with the key hints for the
  // screen, without them for the page.
  fs::current_path(dir_ / "data");
  static chart::ChartState state;
  chart::DrawFirstPassOffscreen(state, true, false);
  EXPECT_EQ(PictureChecksum(screen), FramebufferChecksum());
  state = chart::ChartState{};
  chart::DrawFirstPassOffscreen(state, false, false);
  EXPECT_EQ(PictureChecksum(light), FramebufferChecksum());
  gfx::CloseGraph();
  // The hints stand at the bottom left, below the cusp tables and left of the wheel;
  // everything else is the same picture.
  int hintPixels = 0;
  for (std::size_t i = 0; i < screen.indexes.size(); ++i) {
    const bool hintArea = i / 640 >= 428 && i % 640 < 224;
    if (screen.indexes[i] != light.indexes[i]) {
      EXPECT_TRUE(hintArea) << i % 640 << "," << i / 640;
      ++hintPixels;
    }
    if (hintArea) {
      EXPECT_EQ(light.indexes[i], 0) << i % 640 << "," << i / 640;
    }
  }
  EXPECT_GT(hintPixels, 200);

  ASSERT_EQ(screen.palette.size(), 16u);
  ASSERT_EQ(light.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(screen.palette[i], gfx::PaletteRgb(i));
    EXPECT_EQ(light.palette[i], gfx::PrintablePaletteRgb(i));
  }
  EXPECT_EQ(light.palette[gfx::kBlack], 0xFFFFFFu);  // white ground
  EXPECT_EQ(light.palette[gfx::kWhite], 0x000000u);  // dark lines
  for (const int c : {gfx::kLightCyan, gfx::kLightGreen, gfx::kLightRed, gfx::kLightMagenta}) {
    const std::uint32_t rgb = light.palette[c];
    EXPECT_LE((rgb >> 16) + (rgb >> 8 & 255) + (rgb & 255), 3u * 0xAA) << c;  // dark on white
  }
  // Where the picture cannot be written: status 1, no file.
  EXPECT_EQ(RunChartProgram(dir_ / "data", {"--png", (dir_ / "no/such/dir.png").string()}), 1);
}

// chart --print against stand-in "lpstat" and "lp" commands first on the PATH.
TEST_F(ChartProgramPictureTest, PrintSendsThePrintablePictureToTheQueue) {
  fs::copy(SAMPLE_DATA_DIR, dir_ / "data", fs::copy_options::recursive);
  fs::create_directory(dir_ / "bin");
  const auto script = [&](const char* name, const std::string& body) {
    test_support::WriteFile(dir_ / "bin" / name, "#!/bin/sh\n" + body);
    fs::permissions(dir_ / "bin" / name, fs::perms::owner_all);
  };
  const fs::path printed = dir_ / "printed.pdf";
  const fs::path arguments = dir_ / "arguments.txt";
  script("lp", "for a; do last=$a; done\necho \"$*\" > '" + arguments.string() +
                   "'\ncp \"$last\" '" + printed.string() + "'\n");
  const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", ((dir_ / "bin").string() + ":" + path).c_str(), 1);

  script("lpstat", "echo\n");  // the print system knows no destination
  EXPECT_EQ(RunChartProgram(dir_ / "data", {"--print"}), 1);
  EXPECT_FALSE(fs::exists(printed));

  script("lpstat", "echo testq\n");
  EXPECT_EQ(RunChartProgram(dir_ / "data", {"--print"}), 0);
  ASSERT_EQ(RunChartProgram(dir_ / "data", {"--png", (dir_ / "l.png").string(), "--light"}), 0);
  setenv("PATH", path.c_str(), 1);
  const std::string args = test_support::ReadFile(arguments);
  EXPECT_EQ(args.rfind("-s -o media=A4 -o fit-to-page /", 0), 0u) << args;
  // The queue gets the printable page as a PDF, the same document as the one made
  // from the first pass drawn here without key hints.
  const std::string sent = test_support::ReadFile(printed);
  fs::current_path(dir_ / "data");
  static chart::ChartState state;
  chart::DrawFirstPassOffscreen(state, false, false);
  EXPECT_EQ(sent, gfx::PdfText(true));
  gfx::CloseGraph();
  EXPECT_EQ(sent.rfind("%PDF-1.4\n", 0), 0u);
  // The picture handed to the queue is not left behind.
  const std::string handed = args.substr(args.rfind(' ') + 1, args.size() - args.rfind(' ') - 2);
  EXPECT_FALSE(fs::exists(handed)) << handed;

  // --png and --print together: the file is written and the picture printed.
  fs::remove(printed);
  setenv("PATH", ((dir_ / "bin").string() + ":" + path).c_str(), 1);
  EXPECT_EQ(RunChartProgram(dir_ / "data", {"--png", (dir_ / "both.png").string(), "--print"}), 0);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(ReadPicture((dir_ / "both.png").string()).width, 640);
  EXPECT_EQ(test_support::ReadFile(printed), sent);
}

}  // namespace
