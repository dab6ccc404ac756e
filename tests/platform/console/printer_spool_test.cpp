// The print-queue printer against a stand-in "lp" script put first on the PATH: it
// keeps what it reads and ends with the status the test asks for.
#include "platform/console/printer_spool.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/console/printer.h"
#include "platform/console/printout.h"
#include "platform/cp866.h"
#include "tests/support/files.h"

namespace {

// A UTF-8 printout as the queue gets it: laid out for paper.
std::string Paper(std::string_view utf8) {
  return dos::Cp866ToUtf8(prn::PaperLayout(dos::Utf8ToCp866(utf8)));
}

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

  // The stand-in queue appends its input to spooled.txt, its arguments to
  // arguments.txt, and exits with `status`.
  void SetQueue(int status) {
    WriteScript("lp", "echo \"$*\" >> '" + (dir_.path() / "arguments.txt").string() +
                          "'\ncat >> '" + (dir_.path() / "spooled.txt").string() + "'\nexit " +
                          std::to_string(status) + "\n");
  }
  void WriteScript(const std::string& name, const std::string& body) {
    const std::string path = (dir_.path() / "bin" / name).string();
    WriteFile(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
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
  EXPECT_EQ(Spooled(), Paper("   ОВЕН\r\n  x\r\n"));

  EXPECT_EQ(prn::SendPrintout(), 0);  // sent once only
  EXPECT_EQ(Spooled(), Paper("   ОВЕН\r\n  x\r\n"));
}

TEST_F(PrinterSpoolTest, ARefusedPrintoutIsKeptForTheNextTry) {
  SetQueue(1);
  prn::Write(dos::Utf8ToCp866("ТЕЛЕЦ"));
  prn::EndLine();
  EXPECT_EQ(prn::SendPrintout(), prn::kIoError);
  SetQueue(0);
  std::filesystem::remove(dir_.path() / "spooled.txt");
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), Paper("ТЕЛЕЦ\r\n"));

  prn::Write("dropped");
  prn::DiscardPrintout();
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), Paper("ТЕЛЕЦ\r\n"));
}

TEST_F(PrinterSpoolTest, ThePrintoutAsksForA4AndUtf8) {
  prn::Write("x");
  prn::EndLine();
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(ReadFile((dir_.path() / "arguments.txt").string()),
            "-s -o media=A4 -o document-format=text/plain;charset=utf-8\n");
}

// Whether the print system knows a destination: what "lpstat -e" lists.
TEST_F(PrinterSpoolTest, ADestinationIsWhatTheQueueLists) {
  struct Case {
    const char* lpstat;  // the stand-in's body; nullptr: no lpstat at all
    bool expected;
  };
  const Case cases[] = {
      {"[ \"$1\" = -e ] && echo testq\n", true},
      {"[ \"$1\" = -e ] && echo\n", false},  // an empty list
      {"echo testq; exit 1\n", false},       // the print system cannot be reached
      {nullptr, false},                      // no print system installed
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_.path() / "bin" / "lpstat");
    if (c.lpstat != nullptr) WriteScript("lpstat", c.lpstat);
    // Only the stand-ins and the shell on the PATH.
    setenv("PATH", ((dir_.path() / "bin").string() + ":/bin:/usr/bin").c_str(), 1);
    if (c.lpstat == nullptr) setenv("PATH", (dir_.path() / "bin").string().c_str(), 1);
    EXPECT_EQ(prn::HasDestination(), c.expected) << (c.lpstat ? c.lpstat : "no lpstat");
  }
}

// A print server that takes the printout and never answers: after the time limit
// the command is ended and the printer reports an I/O error (the printer prompt),
// with the printout kept for the next try.
TEST_F(PrinterSpoolTest, AQueueThatNeverAnswersIsAnIoErrorInTime) {
  WriteScript("lp", "cat > /dev/null\nexec sleep 30\n");
  prn::SetSpoolTimeLimit(300);
  prn::Write("text");
  prn::EndLine();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(prn::SendPrintout(), prn::kIoError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  prn::SetSpoolTimeLimit(prn::kSpoolTimeLimitMs);
  SetQueue(0);
  EXPECT_EQ(prn::SendPrintout(), 0);
  EXPECT_EQ(Spooled(), Paper("text\r\n"));
}

TEST_F(PrinterSpoolTest, NoQueueIsAnIoError) {
  std::filesystem::remove(dir_.path() / "bin" / "lp");
  setenv("PATH", (dir_.path() / "bin").string().c_str(), 1);
  prn::Write("text");
  EXPECT_EQ(prn::SendPrintout(), prn::kIoError);
}

}  // namespace
