// The print-queue printer against a stand-in "lp" script put first on the PATH: it
// keeps what it reads and ends with the status the test asks for.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/console/printer.h"
#include "platform/cp866.h"
#include "tests/support/files.h"

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

class PrinterSpoolTest : public testing::Test {
 protected:
  void SetUp() override {
    prn::DiscardPrintout();
    previousPath_ = getenv("PATH") ? getenv("PATH") : "";
    const std::string bin = (dir_.path() / "bin").string();
    std::filesystem::create_directory(bin);
    setenv("PATH", (bin + ":" + previousPath_).c_str(), 1);
    SetQueue(0);
  }
  void TearDown() override {
    setenv("PATH", previousPath_.c_str(), 1);
    prn::DiscardPrintout();
  }

  // The stand-in queue appends its input to spooled.txt and exits with `status`.
  void SetQueue(int status) {
    const std::string lp = (dir_.path() / "bin" / "lp").string();
    WriteFile(lp, "#!/bin/sh\ncat >> '" + (dir_.path() / "spooled.txt").string() + "'\nexit " +
                      std::to_string(status) + "\n");
    chmod(lp.c_str(), 0755);
  }
  std::string Spooled() { return ReadFile((dir_.path() / "spooled.txt").string()); }

  TempDir dir_;
  std::string previousPath_;
};

TEST_F(PrinterSpoolTest, APrintoutGoesToTheQueueAsUtf8) {
  EXPECT_EQ(prn::SendPrintout(), 0);  // nothing to print: the queue is not run
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "spooled.txt"));

  prn::MoveToColumn(4);
  prn::Write(dos::Utf8ToCp866("ОВЕН"));
  prn::MoveToColumn(3);  // behind the text: a new line first
  prn::Write("x");
  prn::EndLine();
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), "   ОВЕН\r\n  x\r\n");

  EXPECT_EQ(prn::SendPrintout(), 0);  // sent once only
  EXPECT_EQ(Spooled(), "   ОВЕН\r\n  x\r\n");
}

TEST_F(PrinterSpoolTest, ARefusedPrintoutIsKeptForTheNextTry) {
  SetQueue(1);
  prn::Write(dos::Utf8ToCp866("ТЕЛЕЦ"));
  prn::EndLine();
  EXPECT_EQ(prn::SendPrintout(), prn::kIoError);
  SetQueue(0);
  std::filesystem::remove(dir_.path() / "spooled.txt");
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), "ТЕЛЕЦ\r\n");

  prn::Write("dropped");
  prn::DiscardPrintout();
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), "ТЕЛЕЦ\r\n");
}

TEST_F(PrinterSpoolTest, NoQueueIsAnIoError) {
  std::filesystem::remove(dir_.path() / "bin" / "lp");
  setenv("PATH", (dir_.path() / "bin").string().c_str(), 1);
  prn::Write("text");
  EXPECT_EQ(prn::SendPrintout(), prn::kIoError);
}

}  // namespace
