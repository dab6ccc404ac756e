// The settings edits and cursor moves of the settings screen, without pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/settings_screen.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

// Majors 0..180 with 150 negative, minors at 100 + p, all orbs 5.
ChartSettings SampleSettings() {
  // The values are chosen to be distinct where tests index them: minor p starts at 100 + p, so an
  // edit that lands on a neighbouring entry shows up as a wrong number.
  ChartSettings s;
  s.majorAngle = {0, 30, 60, 90, 120, -150, 180};
  for (int p = 0; p < 60; ++p) s.minorAngle[p] = 100 + p;
  s.aspectOrb.fill(5);
  s.objectOrb.fill(6);
  s.showFlag.fill(1);
  return s;
}

// The major references are copied from `s` as it stands at the call. An edit made to `s` before
// the call also changes what a switched-off major returns to; an edit made afterwards does not.
SettingsRuntime SampleRuntime(const ChartSettings& s) {
  SettingsRuntime rt;
  rt.majorAngleReference = s.majorAngle;
  // References lie 100 above the sample minors, so a test can tell an angle restored from its
  // reference (225 for p = 25) from one merely kept (125).
  for (int p = 0; p < 60; ++p) rt.minorAngleReference[p] = -(200.0 + p);  // sign is ignored
  return rt;
}

// One key press: the cursor before it, the scan code and the cursor expected after it. The name
// identifies the failing case in the output.
struct MoveCase {
  const char* name;
  SettingsCursor from;
  int key;  // scan code
  SettingsCursor to;
};

// Objects have rows 0..16, majors 0..6 and minors 0..19. A minor cell holds aspect p = 2 + 20 *
// column + row, so column 2 ends at row 17 (p = 59). Row 18 would be p = 60, past the last aspect,
// and is skipped; row 19 of that column is the common-orb cell.
TEST(SettingsCursorTest, MovesFollowTheRowsOfEachTable) {
  // In column 2, End and Del treat row 17 as the last row, while Down and Up also visit the
  // common-orb row 19. Thus from row 17 Down gives 19 but Del gives 0.
  const MoveCase kCases[] = {
      {"down object", {kObjectTable, 3, 0}, kbd::kDown, {kObjectTable, 4, 0}},
      {"down past last object", {kObjectTable, 16, 0}, kbd::kDown, {kObjectTable, 0, 0}},
      {"up from object 0", {kObjectTable, 0, 0}, kbd::kUp, {kObjectTable, 16, 0}},
      {"down past last major", {kMajorTable, 6, 0}, kbd::kDown, {kMajorTable, 0, 0}},
      {"up from major 0", {kMajorTable, 0, 0}, kbd::kUp, {kMajorTable, 6, 0}},
      {"end major", {kMajorTable, 2, 0}, kbd::kEnd, {kMajorTable, 6, 0}},
      {"end object", {kObjectTable, 2, 0}, kbd::kEnd, {kObjectTable, 16, 0}},
      {"home", {kMinorTable, 12, 1}, kbd::kHome, {kMinorTable, 0, 1}},
      {"down minor col 0", {kMinorTable, 18, 0}, kbd::kDown, {kMinorTable, 19, 0}},
      {"down past minor 19", {kMinorTable, 19, 1}, kbd::kDown, {kMinorTable, 0, 1}},
      {"up from minor 0", {kMinorTable, 0, 0}, kbd::kUp, {kMinorTable, 19, 0}},
      {"end minor col 1", {kMinorTable, 3, 1}, kbd::kEnd, {kMinorTable, 19, 1}},
      {"col 2 down from 17 skips 18", {kMinorTable, 17, 2}, kbd::kDown, {kMinorTable, 19, 2}},
      {"col 2 down from 19", {kMinorTable, 19, 2}, kbd::kDown, {kMinorTable, 0, 2}},
      {"col 2 up from 19 skips 18", {kMinorTable, 19, 2}, kbd::kUp, {kMinorTable, 17, 2}},
      {"col 2 up from 0", {kMinorTable, 0, 2}, kbd::kUp, {kMinorTable, 19, 2}},
      {"col 2 end", {kMinorTable, 19, 2}, kbd::kEnd, {kMinorTable, 17, 2}},
      {"right", {kMinorTable, 5, 0}, kbd::kRight, {kMinorTable, 5, 1}},
      {"right into col 2 from 19", {kMinorTable, 19, 1}, kbd::kRight, {kMinorTable, 17, 2}},
      {"right into col 2 from 18", {kMinorTable, 18, 1}, kbd::kRight, {kMinorTable, 17, 2}},
      {"right on the common orb", {kMinorTable, 19, 2}, kbd::kRight, {kMinorTable, 17, 2}},
      {"right at col 2", {kMinorTable, 4, 2}, kbd::kRight, {kMinorTable, 4, 2}},
      {"left", {kMinorTable, 19, 2}, kbd::kLeft, {kMinorTable, 19, 1}},
      {"left at col 0", {kMinorTable, 7, 0}, kbd::kLeft, {kMinorTable, 7, 0}},
      {"right outside minor", {kMajorTable, 3, 0}, kbd::kRight, {kMajorTable, 3, 0}},
      {"pgup objects", {kObjectTable, 9, 0}, kbd::kPgUp, {kMajorTable, 0, 0}},
      {"pgup major", {kMajorTable, 4, 0}, kbd::kPgUp, {kMinorTable, 0, 0}},
      {"pgup minor", {kMinorTable, 19, 2}, kbd::kPgUp, {kObjectTable, 0, 0}},
      {"del last object", {kObjectTable, 16, 0}, kbd::kDel, {kObjectTable, 0, 0}},
      {"del object", {kObjectTable, 2, 0}, kbd::kDel, {kObjectTable, 3, 0}},
      {"del col 2 row 17", {kMinorTable, 17, 2}, kbd::kDel, {kMinorTable, 0, 2}},
      {"del common orb", {kMinorTable, 19, 2}, kbd::kDel, {kMinorTable, 0, 2}},
      {"del col 1 row 17", {kMinorTable, 17, 1}, kbd::kDel, {kMinorTable, 18, 1}},
      {"other keys leave it", {kMinorTable, 5, 1}, kbd::kIns, {kMinorTable, 5, 1}},
  };
  for (const MoveCase& c : kCases) {
    // No settings are passed, so the move after Del depends on the cell alone, not on whether its
    // object or aspect is on.
    const SettingsCursor cursor = CursorAfterKey(c.from, c.key);
    EXPECT_EQ(cursor, c.to) << c.name << ": got table " << cursor.table << " row " << cursor.row
                            << " column " << cursor.column;
  }
}

// An aspect that is off is stored as 1 or -1, and that sign keeps its colour class until it is
// switched on again.
TEST(SettingsEditTest, DelFlipsObjectsAndSwitchesAspectsKeepingTheSign) {
  ChartSettings s = SampleSettings();
  const SettingsRuntime rt = SampleRuntime(s);
  s.showFlag[16] = 0;
  // Set after the runtime was built, so the reference for major 4 is still 120.
  s.majorAngle[4] = -1;  // off, negative class

  ToggleCell(s, rt, {kObjectTable, 3, 0});
  ToggleCell(s, rt, {kObjectTable, 16, 0});
  EXPECT_EQ(s.showFlag[3], 0);
  EXPECT_EQ(s.showFlag[16], 1);

  ToggleCell(s, rt, {kMajorTable, 5, 0});  // -150 off
  EXPECT_EQ(s.majorAngle[5], -1);
  ToggleCell(s, rt, {kMajorTable, 5, 0});  // back on from the reference
  EXPECT_EQ(s.majorAngle[5], -150);
  // The size comes from the reference and the sign from the stored -1, giving -120 although the
  // reference is positive.
  ToggleCell(s, rt, {kMajorTable, 4, 0});  // on from |reference|, sign kept
  EXPECT_EQ(s.majorAngle[4], -120);

  // Column 1, row 3 is p = 2 + 20 + 3 = 25. The entry goes from 125 to 1, then to 225, because the
  // earlier angle is not remembered.
  ToggleCell(s, rt, {kMinorTable, 3, 1});  // p = 25 off
  EXPECT_EQ(s.minorAngle[25], 1);
  ToggleCell(s, rt, {kMinorTable, 3, 1});  // on from |minor reference 25|
  EXPECT_EQ(s.minorAngle[25], 225);
  ToggleCell(s, rt, {kMinorTable, 17, 2});  // p = 59, the last minor aspect
  EXPECT_EQ(s.minorAngle[59], 1);

  // The common-orb cell: a positive common orb is cleared, nothing else changes.
  s.commonMinorOrb = 2.5;
  const ChartSettings before = s;
  // The index formula would give p = 61 for this cell, outside the 60 minor angles, so it has to
  // be told apart before any angle is touched.
  ToggleCell(s, rt, {kMinorTable, kCommonOrbRow, 2});
  EXPECT_EQ(s.commonMinorOrb, 0);
  EXPECT_EQ(s.minorAngle, before.minorAngle);
  EXPECT_EQ(s.aspectOrb, before.aspectOrb);
}

// Majors use their own index in `aspectOrb`, and minor aspect p uses p + 5: p = 2 is entry 7 and p
// = 59 is entry 64, the last of 65.
TEST(SettingsEditTest, OrbsGoToTheirCellAndTheCommonOrbReachesTheMinorGroup) {
  ChartSettings s = SampleSettings();
  StoreOrb(s, {kObjectTable, 15, 0}, 2.5);
  EXPECT_EQ(s.objectOrb[15], 2.5);
  StoreOrb(s, {kMajorTable, 6, 0}, 8);
  EXPECT_EQ(s.aspectOrb[6], 8);

  StoreOrb(s, {kMinorTable, kCommonOrbRow, 2}, 1.5);
  EXPECT_EQ(s.commonMinorOrb, 1.5);
  for (int k = 0; k < 65; ++k) {
    // Majors 1 and 5 belong to the minor group here, just as they do when the groups are switched.
    // Major 6 keeps the 8 stored above, which shows that the common orb leaves the other majors
    // alone.
    const bool minorGroup = k == 1 || k == 5 || k >= 7;
    const double expected = minorGroup ? 1.5 : (k == 6 ? 8 : 5);
    EXPECT_EQ(s.aspectOrb[k], expected) << "aspect " << k;
  }

  // A single minor orb afterwards ends the common orb.
  StoreOrb(s, {kMinorTable, 0, 0}, 3);  // minor aspect 2 = aspect 7
  EXPECT_EQ(s.aspectOrb[7], 3);
  // Zero means that no common orb is in force. The orbs it had already spread stay, so entry 8
  // still holds 1.5.
  EXPECT_EQ(s.commonMinorOrb, 0);
  EXPECT_EQ(s.aspectOrb[8], 1.5);
}

TEST(SettingsEditTest, ColourClassChangesOnlyAspectsThatAreOn) {
  ChartSettings s = SampleSettings();
  // Both 1 and -1 count as off, so one of each is prepared here.
  s.majorAngle[2] = 1;
  s.minorAngle[44] = -1;
  const SettingsRuntime rt = SampleRuntime(s);

  // The last argument selects the class, true for positive and false for negative. The result
  // tells whether the cell was an aspect that could be changed.
  EXPECT_TRUE(SetColourClass(s, rt, {kMajorTable, 3, 0}, false));
  EXPECT_EQ(s.majorAngle[3], -90);
  EXPECT_TRUE(SetColourClass(s, rt, {kMajorTable, 5, 0}, true));
  EXPECT_EQ(s.majorAngle[5], 150);
  // The angle is rebuilt from the reference with the chosen sign: 122 becomes 222, not 122 again.
  EXPECT_TRUE(SetColourClass(s, rt, {kMinorTable, 0, 1}, true));  // p = 22
  EXPECT_EQ(s.minorAngle[22], 222);

  const ChartSettings before = s;
  EXPECT_FALSE(SetColourClass(s, rt, {kMajorTable, 2, 0}, false));
  EXPECT_FALSE(SetColourClass(s, rt, {kMinorTable, 2, 2}, true));  // p = 44, off
  EXPECT_FALSE(SetColourClass(s, rt, {kMinorTable, kCommonOrbRow, 2}, false));
  EXPECT_FALSE(SetColourClass(s, rt, {kObjectTable, 1, 0}, false));
  EXPECT_EQ(s.majorAngle, before.majorAngle);
  EXPECT_EQ(s.minorAngle, before.minorAngle);
}

// The pair in the comments below is (majorOn, minorOn), the first held in the settings and the
// second in the runtime. Each step starts from the angles the previous one left, so the four calls
// must stay in this order.
TEST(SettingsEditTest, SlashCyclesTheGroupsOneAtATime) {
  ChartSettings s = SampleSettings();
  s.majorAngle[3] = -90;  // sign kept through the cycle
  s.majorOn = 1;
  SettingsRuntime rt = SampleRuntime(s);
  rt.majorAngleReference[1] = 30;
  rt.majorAngleReference[5] = -150;
  rt.minorOn = 0;

  // (1,0) -> (0,0): majors 2, 3, 4, 6 off, 0, 1 and 5 untouched.
  EXPECT_EQ(StepAspectGroups(s, rt), AspectGroupStep::kMajorOff);
  EXPECT_EQ(s.majorOn, 0);
  EXPECT_EQ(rt.minorOn, 0);
  // Entry 3 becomes -1 rather than 1 because it was -90; this sign is what brings back -90 two
  // steps later.
  const std::array<double, 7> majorsOff = {0, 30, 1, -1, 1, -150, 1};
  EXPECT_EQ(s.majorAngle, majorsOff);
  EXPECT_EQ(s.minorAngle[2], 102);

  // (0,0) -> (0,1): majors 1 and 5 and minors 2..59 on from their references.
  EXPECT_EQ(StepAspectGroups(s, rt), AspectGroupStep::kMinorOn);
  EXPECT_EQ(rt.minorOn, 1);
  EXPECT_EQ(s.majorAngle[1], 30);
  EXPECT_EQ(s.majorAngle[5], -150);
  // Minor 2 was already on at 102, yet it is rewritten from its reference of 202.
  EXPECT_EQ(s.minorAngle[2], 202);
  EXPECT_EQ(s.minorAngle[59], 259);
  EXPECT_EQ(s.minorAngle[0], 100);  // entries 0 and 1 are only carried
  EXPECT_EQ(s.majorAngle[2], 1);

  // (0,1) -> (1,1): majors back from their references with their signs.
  EXPECT_EQ(StepAspectGroups(s, rt), AspectGroupStep::kMajorOn);
  EXPECT_EQ(s.majorOn, 1);
  const std::array<double, 7> allOn = {0, 30, 60, -90, 120, -150, 180};
  EXPECT_EQ(s.majorAngle, allOn);

  // (1,1) -> (1,0): the minor group off.
  EXPECT_EQ(StepAspectGroups(s, rt), AspectGroupStep::kMinorOff);
  EXPECT_EQ(rt.minorOn, 0);
  // Majors 1 and 5 go off with the minors even though majorOn stays 1, each keeping its sign: 30
  // becomes 1 and -150 becomes -1.
  EXPECT_EQ(s.majorAngle[1], 1);
  EXPECT_EQ(s.majorAngle[5], -1);
  for (int p = 2; p < 60; ++p) EXPECT_EQ(s.minorAngle[p], 1) << "minor " << p;
  EXPECT_EQ(s.majorAngle[0], 0);
}

TEST(SettingsEditTest, WheelDirectionFlips) {
  // The result depends on the sign alone and is always 1 or -1: 5 gives -1 and -3 gives 1. Zero
  // counts as positive and gives -1.
  const int kCases[][2] = {{1, -1}, {-1, 1}, {0, -1}, {-3, 1}, {5, -1}};
  for (const auto& c : kCases) {
    ChartSettings s;
    s.wheelDirection = c[0];
    FlipWheelDirection(s);
    EXPECT_EQ(s.wheelDirection, c[1]) << "from " << c[0];
  }
}

// A point may lead or trail, but text with no digits or with a second point yields 0 as a whole,
// not the part read so far. Exact comparison works because these fractions are exact in binary.
TEST(SettingsEditTest, TypedOrbTexts) {
  const struct {
    const char* text;
    double orb;
  } kCases[] = {{"", 0},   {"7", 7},     {"2.5", 2.5}, {"12.25", 12.25}, {".5", 0.5},
                {"5.", 5}, {"1.2.3", 0}, {".", 0},     {"..", 0},        {"00008", 8}};
  for (const auto& c : kCases) EXPECT_EQ(dos::TextToReal(c.text), c.orb) << '"' << c.text << '"';
}

}  // namespace
}  // namespace chart
