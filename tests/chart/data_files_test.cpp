// pl.txt, signz.txt, aspm.dta and orbm.dta.
#include "formats/data_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/chart/chart_core_fixture.h"

namespace {

using chart_test::WriteFile;

using DataFilesTest = chart_test::ChartDirTest;

// Sign texts are numbered from 1, so entry 0 stays empty, while the pl texts fill 0 to 30. The two
// tables start at different values, 100 and 1, so swapping them would fail.
TEST_F(DataFilesTest, LoadsTextsAndRealTables) {
  chart::ChartTexts s;
  chart::SettingsRuntime runtime;
  chart::ReadOtherDataFiles(s, runtime);
  EXPECT_EQ(s.plText[0], "PL 0");
  EXPECT_EQ(s.plText[30], "PL 30");
  EXPECT_EQ(s.signText[0], "");
  EXPECT_EQ(s.signText[1], "SIGN 1");
  EXPECT_EQ(s.signText[12], "SIGN 12");
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(runtime.minorAngleReference[i], 100 + i);
    EXPECT_EQ(s.orbTable[i], 1 + i);
  }
}

// The 45 characters past 255 must be discarded up to the line end, otherwise they would land in
// entry 1 in place of SECOND. The loop brings the file to 31 lines, one for each entry 0 to 30.
TEST_F(DataFilesTest, LongTextLinesAreCutAndTheNextLineFollows) {
  std::string text = std::string(300, 'A') + "\r\nSECOND\r\n";
  for (int i = 2; i < 31; ++i) text += "L\r\n";
  WriteFile("pl.txt", text);
  chart::ChartTexts s;
  chart::SettingsRuntime runtime;
  chart::ReadOtherDataFiles(s, runtime);
  EXPECT_EQ(s.plText[0], std::string(255, 'A'));
  EXPECT_EQ(s.plText[1], "SECOND");
}

// 360 bytes are 60 values of 6 bytes, so the last index is 59 and holds 7 + 59 = 66.
TEST_F(DataFilesTest, OnlyTheFirst360BytesOfATableAreRead) {
  WriteFile("aspm.dta", chart_test::RealTable(7, 400));
  EXPECT_EQ(chart::ReadRealTable("aspm.dta")[59], 66.0);
}

// One byte short of 360 gives error 100, an absent file error 2. The files stay damaged from step
// to step, so the names reported also pin the reading order: signz.txt before aspm.dta, and
// aspm.dta before the short orbm.dta.
TEST_F(DataFilesTest, MissingOrShortTablesEndTheProgram) {
  WriteFile("orbm.dta", chart_test::RealTable(1, 359));
  EXPECT_RUN_ERROR(chart::ReadRealTable("orbm.dta"), 100, "orbm.dta");
  std::filesystem::remove("aspm.dta");
  chart::ChartTexts s;
  chart::SettingsRuntime runtime;
  EXPECT_RUN_ERROR(chart::ReadOtherDataFiles(s, runtime), 2, "aspm.dta");
  std::filesystem::remove("signz.txt");
  EXPECT_RUN_ERROR(chart::ReadOtherDataFiles(s, runtime), 2, "signz.txt");
}

}  // namespace
