#include <gtest/gtest.h>

#include <ctime>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"
#include "platform/system_date.h"
#include "platform/text_screen.h"
#include "tests/platform/platform_test_support.h"

namespace {

TEST(StandardOutput, WritesCp866AsUtf8) {
  testing::internal::CaptureStdout();
  dos::WriteStdout(dos::Cp866("графическая ошибка"));
  dos::WriteStdoutLine(dos::Cp866(" 12°"));
  dos::WriteStdoutLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "графическая ошибка 12°\n\n");
}

TEST(StandardOutput, ClearingIsSilentWhenOutputIsNotATerminal) {
  testing::internal::CaptureStdout();
  dos::ClearTextScreen();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(RunError, ReportsAndExitsWithTheErrorNumber) {
  EXPECT_RUN_ERROR(dos::RunError(dos::kFileNotFound, "org1.dta"), 2, "org1.dta");
  EXPECT_RUN_ERROR(dos::RunError(dos::kDiskWriteError, "HH\\h540.TXT"), 101, "HH\\h540.TXT");
}

TEST(SystemDate, TodayIsTheLocalDate) {
  const dos::Date today = dos::Today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The clock may pass midnight between the two readings; the day then differs.
  EXPECT_EQ(today.year, local.tm_year + 1900);
  EXPECT_EQ(today.month, local.tm_mon + 1);
  EXPECT_NEAR(today.day, local.tm_mday, 1);
}

}  // namespace
