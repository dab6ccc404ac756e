/*
 * Checks what the console routines put on standard output, how a run error ends the process, and
 * that the system date is the local one. Plain output is captured inside the test process. A run
 * error ends its process, so the two report tests run it in a death-test child whose stdout goes
 * to out.txt, which the parent reads once the child has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"
#include "platform/system_date.h"
#include "platform/text_screen.h"
#include "tests/platform/platform_test_support.h"

namespace {

// WriteStdout leaves its line open, so both parts join into one line; the call without an argument
// adds just the second line end.
TEST(StandardOutput, WritesCp866AsUtf8) {
  testing::internal::CaptureStdout();
  dos::WriteStdout(dos::Cp866("графическая ошибка"));
  dos::WriteStdoutLine(dos::Cp866(" 12°"));
  dos::WriteStdoutLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "графическая ошибка 12°\n\n");
}

// Capturing redirects stdout to a file, so even one escape sequence for clearing would show up in
// the captured text.
TEST(StandardOutput, ClearingIsSilentWhenOutputIsNotATerminal) {
  testing::internal::CaptureStdout();
  dos::ClearTextScreen();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(RunError, ReportsAndExitsWithTheErrorNumber) {
  EXPECT_RUN_ERROR(dos::RunError(dos::kFileNotFound, "org1.dta"), 2, "org1.dta");
  EXPECT_RUN_ERROR(dos::RunError(dos::kDiskWriteError, "HH\\h540.TXT"), 101, "HH\\h540.TXT");
}

using RunErrorOutputTest = dos_test::TempDirTest;

TEST_F(RunErrorOutputTest, TheReportGoesToStandardOutput) {
  // EXPECT_EXIT matches the child's stderr only, so the pattern stays empty and the text is
  // checked through the file.
  EXPECT_EXIT(
      {
        std::freopen("out.txt", "w", stdout);
        dos::RunError(dos::kPathNotFound, "HH\\h540.TXT");
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(dos_test::ReadFile("out.txt"), "Runtime error 3 at HH\\h540.TXT\n");
}

// A back-end's exit handler (terminal restore, window close) runs before the
// report is printed, so the report is what stays on the terminal.
TEST_F(RunErrorOutputTest, TheReportComesAfterTheBackEndsCleanUp) {
  // The handler and the report write to the same stream, so their order in out.txt is the order in
  // which they ran.
  EXPECT_EXIT(
      {
        std::freopen("out.txt", "w", stdout);
        std::atexit([] { std::fputs("terminal restored\n", stdout); });
        dos::RunError(dos::kFileNotFound, "st.dta");
      },
      testing::ExitedWithCode(2), "");
  EXPECT_EQ(dos_test::ReadFile("out.txt"), "terminal restored\nRuntime error 2 at st.dta\n");
}

TEST(SystemDate, TodayIsTheLocalDate) {
  const dos::Date today = dos::Today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The clock may pass midnight between the two readings; the day then differs.
  EXPECT_EQ(today.year, local.tm_year + 1900);
  // tm_mon counts from 0: March is 2 there and 3 in dos::Date.
  EXPECT_EQ(today.month, local.tm_mon + 1);
  EXPECT_NEAR(today.day, local.tm_mday, 1);
}

}  // namespace
