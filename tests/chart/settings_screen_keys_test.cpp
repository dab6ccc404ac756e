// The settings screen's keys and files: Del, Ins and the common orb on the
// settings record, Esc and *, + - /, the factory settings of conf0.dta and F2
// saving to conf.dta (fixture in settings_screen_fixture.h).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/settings_screen.h"
#include "formats/glyph_files.h"
#include "formats/settings_file.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/chart/chart_core_fixture.h"
#include "tests/chart/settings_screen_fixture.h"
#include "tests/support/screen_checksum.h"

namespace chart {
namespace {

using namespace settings_test;
namespace fs = std::filesystem;

TEST_F(SettingsScreenTest, DelOnEachTable) {
  // The last object row is switched off and the cursor goes to row 0; major 2 off;
  // minor aspect 3 (column 0, row 1) off, then the next row down.
  Keys("End Del Del PgUp Down*2 Del PgUp Down Del Del Esc");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.showFlag[16], 0);
  EXPECT_EQ(state_.settings.showFlag[0], 0);
  EXPECT_EQ(state_.settings.showFlag[1], 1);
  EXPECT_EQ(state_.settings.majorAngle[2], 1);
  EXPECT_EQ(state_.settings.minorAngle[3], -1);
  EXPECT_EQ(state_.settings.minorAngle[4], 1);
  EXPECT_EQ(state_.settings.minorAngle[5], -15);
}

TEST_F(SettingsScreenTest, InsFollowedByEnterStoresZeroAndStays) {
  // On row 2 an extended key ends the entry and is dropped; on row 3 the fifth
  // character ends it, and "6" is no key of the screen.
  Keys("Down Ins Enter Ins Ins Ins 123456 Esc");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.objectOrb[1], 0);
  EXPECT_EQ(state_.settings.objectOrb[2], 0);
  EXPECT_EQ(state_.settings.objectOrb[3], 12345);
  EXPECT_EQ(state_.settings.objectOrb[0], 6);
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
}

TEST_F(SettingsScreenTest, CommonOrbReachesTheMinorGroupUntilASingleOrb) {
  // Column 2 ends at row 17, and Down from there reaches the common-orb row.
  Keys("PgUp*2 Right*2 End Down Ins 2.5 Enter");
  ASSERT_FALSE(Run());
  WritePng("settings_screen_common_orb.png");
  const ChartSettings& s = state_.settings;
  EXPECT_EQ(s.commonMinorOrb, 2.5);
  for (int k = 0; k < 65; ++k) {
    const bool minorGroup = k == 1 || k == 5 || k >= 7;
    EXPECT_EQ(s.aspectOrb[k], minorGroup ? 2.5 : 5) << "aspect " << k;
  }
  // The orb shows in major rows 1 and 5 and in every minor row that is on.
  auto orbPixels = [](int x, int y) { return CountColour(x, y, x + 39, y + 7, gfx::kWhite); };
  const int shown = orbPixels(146, 120);
  EXPECT_GT(shown, 10);
  EXPECT_EQ(orbPixels(146, 200), shown);
  for (int q = 0; q < 3; ++q) {
    for (int r = 0; r < (q == 2 ? 18 : 20); ++r) {
      if (MinorAspectAt(q, r) == 7) continue;  // off
      EXPECT_EQ(orbPixels(110 * q + 265, 15 * r + 100), shown) << q << ", " << r;
    }
  }
  EXPECT_GT(CountColour(485, 385, 524, 392, gfx::kWhite), 10);

  // One minor orb later: the common orb is back to 0, and F2 records that.
  kbd::ScriptClear();
  Keys("PgUp*2 Ins 4 Enter F2");
  ASSERT_TRUE(Run());
  ChartSettings saved;
  LoadSettings(saved, "conf.dta");
  EXPECT_EQ(saved.commonMinorOrb, 0);
  EXPECT_EQ(saved.aspectOrb[7], 4);
  EXPECT_EQ(saved.aspectOrb[8], 2.5);
}

TEST_F(SettingsScreenTest, EscAndStarLeaveWithTheChangesInMemoryOnly) {
  const std::string file = ReadFile("conf.dta");
  Keys("Del Esc Down");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.showFlag[0], 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 2);

  // * turns the wheel the other way and leaves at once.
  kbd::ScriptClear();
  Keys("PgUp * Del");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.settings.majorAngle[0], 0);
  EXPECT_EQ(kbd::ScriptRemaining(), 2);
  Keys("*");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.settings.wheelDirection, 1);

  EXPECT_EQ(ReadFile("conf.dta"), file);
  // On exit the screen is cleared and the colour is 15.
  EXPECT_EQ(CountColour(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, gfx::kBlack),
            gfx::kScreenWidth * gfx::kScreenHeight);
  EXPECT_EQ(gfx::GetColor(), gfx::kWhite);
}

TEST_F(SettingsScreenTest, PlusAndMinusChangeOnlyAspectsThatAreOn) {
  // Major 2 switched off, then - on it; minor aspect 7 (off) and the common-orb cell.
  Keys("PgUp Down*2 Del Up - + PgUp Down*5 - + PgUp Right*2 Up - Esc");
  ASSERT_TRUE(Run());
  ChartSettings expected = UserSettings();
  expected.majorAngle[2] = 1;
  EXPECT_EQ(state_.settings.majorAngle, expected.majorAngle);
  EXPECT_EQ(state_.settings.minorAngle, expected.minorAngle);
  EXPECT_EQ(state_.settings.commonMinorOrb, 0);
}

TEST_F(SettingsScreenTest, SlashFromMajorOnlySwitchesTheStrongMajorsOff) {
  Keys("/");
  ASSERT_FALSE(Run());
  const std::array<double, 7> expected = {0, 30, 1, 1, 1, -150, 1};
  EXPECT_EQ(state_.settings.majorAngle, expected);
  EXPECT_EQ(state_.settings.majorOn, 0);
  EXPECT_EQ(state_.runtime.minorOn, 0);
  // Rows 2, 3, 4 and 6 show only their images; row 0 keeps its angle and orb.
  for (int u : {2, 3, 4, 6}) {
    EXPECT_EQ(CountColour(123, 20 * u + 96, 200, 20 * u + 110, gfx::kBlack), 78 * 15) << u;
  }
  EXPECT_GT(CountColour(123, 100, 146, 107, gfx::kLightCyan), 5);
  EXPECT_GT(CountColour(147, 100, 185, 107, gfx::kWhite), 10);
}

TEST_F(SettingsScreenTest, FactorySettingsForThisRunOnly) {
  const std::string file = ReadFile("conf.dta");
  const std::string factory = ReadFile("conf0.dta");
  state_.runtime.minorOn = 1;
  const SettingsRuntime runtime = state_.runtime;
  Keys("Del PgUp F11");
  ASSERT_FALSE(Run());
  // Drawn anew from the start: the object table active, its row 0 the cursor.
  EXPECT_EQ(gfx::GetPixel(0, 57), gfx::kLightMagenta);
  EXPECT_EQ(gfx::GetPixel(22, 90), gfx::kLightMagenta);
  Keys("Esc");
  ASSERT_TRUE(Run());
  ChartSettings expected;
  LoadSettings(expected, "conf0.dta");
  EXPECT_EQ(state_.settings.showFlag, expected.showFlag);
  EXPECT_EQ(state_.settings.objectOrb, expected.objectOrb);
  EXPECT_EQ(state_.settings.majorAngle, expected.majorAngle);
  EXPECT_EQ(state_.settings.minorAngle, expected.minorAngle);
  EXPECT_EQ(state_.settings.aspectOrb, expected.aspectOrb);
  EXPECT_EQ(state_.settings.commonMinorOrb, 2);
  EXPECT_EQ(state_.settings.majorOn, 0);
  EXPECT_EQ(state_.settings.wheelDirection, -1);
  EXPECT_EQ(state_.runtime.minorOn, 1);
  EXPECT_EQ(state_.runtime.majorAngleReference, runtime.majorAngleReference);
  EXPECT_EQ(state_.runtime.minorAngleReference, runtime.minorAngleReference);
  EXPECT_EQ(ReadFile("conf.dta"), file);
  EXPECT_EQ(ReadFile("conf0.dta"), factory);
}

TEST_F(SettingsScreenTest, MissingFactoryFileEndsTheProgram) {
  fs::remove("conf0.dta");
  Keys("F11");
  EXPECT_RUN_ERROR(Run(), 2, "conf0.dta");
}

TEST_F(SettingsScreenTest, F2WritesSettingsThatReadBack) {
  state_.settings.majorAngle[4] = -120.4;
  state_.settings.minorAngle[9] = 360.0 / 7;
  state_.runtime.minorAngleReference[3] = 360.0 / 7;
  // Object 2 orb 3.25, major 6 orb 7.5, minor aspect 3 on -51.429 (reference),
  // the direction kept, then saved.
  Keys("Down*2 Ins 3.25 Enter PgUp End Ins 7.5 Enter PgUp Down Del Up Del F2");
  ASSERT_TRUE(Run());
  ChartSettings back;
  LoadSettings(back, "conf.dta");
  const ChartSettings& s = state_.settings;
  EXPECT_EQ(back.showFlag, s.showFlag);
  // Major angles come back as whole degrees, minor angles with 3 decimals and
  // orbs with 1 decimal: within half the last digit written.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(back.majorAngle[i], std::nearbyint(s.majorAngle[i])) << i;
  for (int p = 0; p < 60; ++p) EXPECT_NEAR(back.minorAngle[p], s.minorAngle[p], 5e-4 + 1e-9) << p;
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(back.objectOrb[i], s.objectOrb[i], 0.05 + 1e-9) << i;
  for (int k = 0; k < 65; ++k) EXPECT_NEAR(back.aspectOrb[k], s.aspectOrb[k], 0.05 + 1e-9) << k;
  EXPECT_EQ(back.commonMinorOrb, s.commonMinorOrb);
  EXPECT_EQ(back.majorOn, s.majorOn);
  EXPECT_EQ(back.wheelDirection, s.wheelDirection);
  EXPECT_EQ(s.objectOrb[2], 3.25);
  EXPECT_EQ(s.aspectOrb[6], 7.5);
  EXPECT_NEAR(back.minorAngle[3], -51.429, 1e-9);
  EXPECT_EQ(back.majorAngle[4], -120);
}

// A failed F2 ends nothing: the screen stays with the edits, conf.dta stays as it
// was, no temporary file is left, and the reason shows in light red where the help
// line of F2 stood until the next key. Each cause is made in a child process (a
// file-size limit for a full disk, the unprivileged user "nobody" for a directory
// that may not be written), which reports the first check that failed.
TEST_F(SettingsScreenTest, AFailedSaveIsShownAndTheScreenStays) {
  const std::string file = ReadFile("conf.dta");
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const struct {
    const char* what;
    int error;
    std::function<void()> cause;
  } cases[] = {
      {"a full disk", EFBIG,
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{200, 200};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"a directory that may not be written", EACCES,
       [this, readOnly] {
         fs::permissions(dir_, readOnly);
         constexpr uid_t kNobody = 65534;
         if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::exit(77);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int initialFlag = state_.settings.showFlag[0];
    const auto child = [&] {
      c.cause();
      Keys("Del F2");
      if (Run()) std::exit(1);                                       // the screen was left
      if (state_.settings.showFlag[0] == initialFlag) std::exit(2);  // the edit was lost
      if (ReadFile("conf.dta") != file) std::exit(3);
      for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename();
        if (name != "conf.dta" && name != "conf0.dta") std::exit(4);
      }
      if (CountColour(0, 38, 639, 49, gfx::kLightRed) < 50) std::exit(5);  // no message
      if (CountColour(245, 40, 262, 48, gfx::kLightCyan) != 0) std::exit(6);
      if (const char* png = std::getenv("SETTINGS_SAVE_FAILURE_PNG")) gfx::WritePng(png);
      // The next key brings the help line back.
      Keys("Down");
      Run();
      if (CountColour(0, 38, 639, 49, gfx::kLightRed) != 0) std::exit(7);
      if (CountColour(245, 40, 262, 48, gfx::kLightCyan) == 0) std::exit(8);
      std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadFile("conf.dta"), file);
  }
  // The message names the file and the reason.
  const struct {
    int error;
    const char* message;
  } kMessages[] = {
      {EACCES, "conf.dta НЕ ЗАПИСАН: НЕТ ПРАВ НА ЗАПИСЬ"},
      {ENOSPC, "conf.dta НЕ ЗАПИСАН: НЕТ МЕСТА НА ДИСКЕ"},
      {EROFS, "conf.dta НЕ ЗАПИСАН: ДИСК ТОЛЬКО ДЛЯ ЧТЕНИЯ"},
      {EISDIR, "conf.dta НЕ ЗАПИСАН: ЭТО НЕ ФАЙЛ"},
      {ENOTDIR, "conf.dta НЕ ЗАПИСАН: НЕТ КАТАЛОГА"},
      {EIO, "conf.dta НЕ ЗАПИСАН: ОШИБКА ЗАПИСИ"},
  };
  for (const auto& m : kMessages)
    EXPECT_EQ(dos::Cp866ToUtf8(SaveFailureMessage(m.error)), m.message);

  // Once the cause is gone, F2 saves and leaves.
  kbd::ScriptClear();
  Keys("Del F2");
  EXPECT_TRUE(Run());
  ChartSettings saved;
  LoadSettings(saved, "conf.dta");
  EXPECT_EQ(saved.showFlag[0], state_.settings.showFlag[0]);
}

}  // namespace
}  // namespace chart
