// The replacement of a chart's files is whole whatever stops it: a process killed
// or signalled at any rename, two writers at once, a reader meanwhile, a
// replacement that can be neither finished nor rolled back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "forecast/program.h"
#include "formats/chart_journal.h"
#include "formats/chart_set.h"
#include "natal/program.h"
#include "platform/directory_lock.h"
#include "platform/keyboard_script.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

constexpr std::array<const char*, 5> kChartFiles = {"org1.dta", "orgd.dta", "hsystem.dta", "st.dta",
                                                    "NPH.DTA"};
using ChartSet = std::map<std::string, std::string>;
constexpr auto kCopy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;

// The chart files of `dir`, a missing one as "<missing>".
ChartSet SetOf(const fs::path& dir) {
  ChartSet set;
  for (const char* name : kChartFiles) {
    set[name] = fs::exists(dir / name) ? ReadFile(dir / name) : "<missing>";
  }
  return set;
}

std::vector<std::string> HiddenEntries(const fs::path& dir) {
  std::vector<std::string> hidden;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(".natal-", 0) == 0) hidden.push_back(e.path());
  }
  return hidden;
}

// Runs `body` in a child process in `dir`; its wait status.
template <class Body>
int InChild(const fs::path& dir, Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int status = 0;
    try {
      fs::current_path(dir);
      status = body();
    } catch (...) {
      status = 99;  // the keys ran out: the program had started
    }
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// The start of each program in a directory: what it leaves of the chart files.
enum class Program { kNatal, kChart, kForecast };

int Start(Program program) {
  std::vector<const char*> args;
  switch (program) {
    case Program::kNatal:  // refused for want of a date, after its start
      args = {"natal", "--name", "X"};
      return natal::NatalMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    case Program::kChart:
      args = {"chart", "--png", "start.png"};
      return chart::ChartMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    case Program::kForecast:
      kbd::ScriptClear();
      kbd::ScriptKeys({27});  // Esc in the main menu
      args = {"forecast"};
      return forecast::ForecastMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
  }
  return 1;
}

class Replacement : public test_support::TempDirTest {
 protected:
  // Two charts cast in copies of the data directory: the old set in base_, the
  // new one as natal writes it.
  void SetUp() override {
    TempDirTest::SetUp();
    base_ = dir_ / "base";
    fs::create_directory(base_);
    // The folders of texts are only linked: every case copies the directory.
    for (const auto& e : fs::directory_iterator(ASTRO_DATA_DIR)) {
      if (e.is_directory()) {
        fs::create_directory_symlink(e.path(), base_ / e.path().filename());
      } else {
        fs::copy(e.path(), base_ / e.path().filename());
      }
    }
    CastIn(base_, "СТАРЫЙ", "12.04.1961");
    oldSet_ = SetOf(base_);
    const fs::path scratch = dir_ / "scratch";
    fs::copy(base_, scratch, kCopy);
    CastIn(scratch, "НОВЫЙ", "20.07.1969");
    newSet_ = SetOf(scratch);
    for (const char* name : kChartFiles) newFiles_.push_back({name, newSet_[name]});
    ASSERT_NE(oldSet_, newSet_);
  }
  void TearDown() override {
    journal::replacementTrials = {};
    TempDirTest::TearDown();
  }

  static void CastIn(const fs::path& dir, const char* name, const char* date) {
    const int status = InChild(dir, [&] {
      std::vector<const char*> args = {"natal", "--name",  name,     "--date", date, "--time",
                                       "09.07", "--place", "Москва", "--zone", "3",  "--force"};
      return natal::NatalMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  fs::path Fresh(const std::string& name) {
    const fs::path d = dir_ / name;
    fs::remove_all(d);
    fs::copy(base_, d, kCopy);
    return d;
  }

  // A writer in a child process: WriteFileSet of the new set with the trials.
  int Write(const fs::path& dir, const journal::ReplacementTrials& trials,
            const std::vector<natal::FileText>& files) {
    return InChild(dir, [&] {
      journal::replacementTrials = trials;
      std::string error;
      const bool ok = natal::WriteFileSet(".", files, error);
      if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
      return ok ? 0 : 1;
    });
  }

  fs::path base_;
  ChartSet oldSet_, newSet_;
  std::vector<natal::FileText> newFiles_;
};

// The marker's rename and two renames for each of the five files.
constexpr int kRenamePoints = 11;

// SIGKILL stops the writer at once: before the marker's rename nothing was
// replaced, after it the next program finishes the replacement. The ending
// signals are held during the renames and end the writer once the set is whole.
TEST_F(Replacement, StoppedAtEveryRenameTheNextStartOfEachProgramFindsOneWholeSet) {
  for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
    for (int point = 0; point < kRenamePoints; ++point) {
      const std::string where = "signal " + std::to_string(signal) + " at " + std::to_string(point);
      const fs::path torn = Fresh("torn");
      const int status = Write(torn, {0, point, signal}, newFiles_);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << where;
      const ChartSet& expected = signal == SIGKILL && point == 0 ? oldSet_ : newSet_;
      if (signal != SIGKILL) {
        EXPECT_EQ(SetOf(torn), expected) << where;
        EXPECT_TRUE(HiddenEntries(torn).empty()) << where;
      }
      for (const Program program : {Program::kNatal, Program::kChart, Program::kForecast}) {
        const fs::path run = dir_ / "run";
        fs::remove_all(run);
        fs::copy(torn, run, kCopy);
        InChild(run, [program] { return Start(program); });
        EXPECT_EQ(SetOf(run), expected) << where << ", program " << static_cast<int>(program);
        EXPECT_TRUE(HiddenEntries(run).empty()) << where;
      }
    }
  }
}

TEST_F(Replacement, TwoWritersWithSlowRenamesLeaveOneWholeSet) {
  std::vector<natal::FileText> otherFiles;
  ChartSet otherSet;
  for (const auto& f : newFiles_) {
    otherFiles.push_back({f.name, "other " + f.name + "\r\n"});
    otherSet[f.name] = otherFiles.back().bytes;
  }
  const journal::ReplacementTrials slow{3000, -1, 0};
  for (int pair = 0; pair < 8; ++pair) {
    const fs::path d = Fresh("pair");
    const pid_t first = fork();
    if (first == 0) {
      fs::current_path(d);
      journal::replacementTrials = slow;
      std::string error;
      _exit(natal::WriteFileSet(".", newFiles_, error) ? 0 : 1);
    }
    const int second = Write(d, slow, otherFiles);
    int firstStatus = 0;
    waitpid(first, &firstStatus, 0);
    // The second writer waits for the first: both succeed, one after the other.
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
    EXPECT_TRUE(WIFEXITED(second) && WEXITSTATUS(second) == 0);
    const ChartSet after = SetOf(d);
    EXPECT_TRUE(after == newSet_ || after == otherSet) << "pair " << pair << " mixed";
    EXPECT_TRUE(HiddenEntries(d).empty());
  }
}

TEST_F(Replacement, AWriterFacingAReaderWaitsBrieflyThenSaysTheDirectoryIsBusy) {
  const fs::path d = Fresh("busy");
  dos::DirectoryLock reader;  // a forecast running in the directory
  std::string error;
  ASSERT_TRUE(journal::OpenChartDirectory(reader, d, error)) << error;
  std::string writeError;
  EXPECT_FALSE(natal::WriteFileSet(d, newFiles_, writeError));
  EXPECT_NE(writeError.find("каталог карты занят"), std::string::npos) << writeError;
  EXPECT_NE(writeError.find("файлы карты не изменены"), std::string::npos) << writeError;
  EXPECT_EQ(SetOf(d), oldSet_);
  EXPECT_TRUE(HiddenEntries(d).empty());
}

// Hidden directories as a replacement leaves them, and what the next reader makes
// of them.
TEST_F(Replacement, TheNextReaderFinishesOrRollsBackWhatItFinds) {
  struct Case {
    const char* what;
    const char* marker;  // "commit", "rollback" or none
    bool oldAside;       // org1.dta moved aside
    bool newInPlace;     // the new org1.dta already in place
    bool expectNew;
  };
  const Case cases[] = {
      {"written, not committed", nullptr, false, false, false},
      {"committed, nothing moved", "commit", false, false, true},
      {"committed, old moved aside", "commit", true, false, true},
      {"committed, first file in place", "commit", true, true, true},
      {"rolling back, first file in place", "rollback", true, true, false},
      {"rolling back, old aside", "rollback", true, false, false},
  };
  for (const Case& c : cases) {
    const fs::path d = Fresh("hand");
    const fs::path work = d / ".natal-abc123";
    fs::create_directory(work);
    std::string marker;
    for (const auto& f : newFiles_) {
      marker += f.name + "\n";
      WriteFile(work / ("new." + f.name), f.bytes);
    }
    if (c.oldAside) fs::rename(d / "org1.dta", work / "old.org1.dta");
    if (c.newInPlace) fs::rename(work / "new.org1.dta", d / "org1.dta");
    if (c.marker != nullptr) WriteFile(work / c.marker, marker);
    dos::DirectoryLock lock;
    std::string error;
    ASSERT_TRUE(journal::OpenChartDirectory(lock, d, error)) << c.what << ": " << error;
    EXPECT_EQ(SetOf(d), c.expectNew ? newSet_ : oldSet_) << c.what;
    EXPECT_TRUE(HiddenEntries(d).empty()) << c.what;
  }
}

// A directory of the user's that only looks like a replacement's (a chart
// directory named ".natal-..." by hand) is left as it is.
TEST_F(Replacement, ADirectoryThatHoldsMoreThanAReplacementIsNeverTouched) {
  const fs::path d = Fresh("lookalike");
  for (const char* name : {".natal-mine", ".natal-mine2"}) {
    fs::create_directory(d / name);
    WriteFile(d / name / "org1.dta", "the user's own\r\n");
  }
  WriteFile(d / ".natal-mine2" / "commit", "org1.dta\n");
  dos::DirectoryLock lock;
  std::string error;
  ASSERT_TRUE(journal::OpenChartDirectory(lock, d, error)) << error;
  EXPECT_EQ(ReadFile(d / ".natal-mine" / "org1.dta"), "the user's own\r\n");
  EXPECT_EQ(ReadFile(d / ".natal-mine2" / "org1.dta"), "the user's own\r\n");
  EXPECT_EQ(SetOf(d), oldSet_);
}

TEST_F(Replacement, AReplacementThatCanBeNeitherFinishedNorRolledBackIsNeverReadThrough) {
  // Rolling back, and the old org1.dta cannot go back: its name is taken by a
  // directory that holds a file.
  const fs::path d = Fresh("stuck");
  const fs::path work = d / ".natal-stuck1";
  fs::create_directory(work);
  fs::rename(d / "org1.dta", work / "old.org1.dta");
  fs::create_directory(d / "org1.dta");
  WriteFile(d / "org1.dta" / "keep", "keep");
  WriteFile(work / "rollback", "org1.dta\n");
  dos::DirectoryLock lock;
  std::string error;
  EXPECT_FALSE(journal::OpenChartDirectory(lock, d, error));
  EXPECT_NE(error.find(".natal-stuck1"), std::string::npos);
  for (const Program program : {Program::kChart, Program::kForecast}) {
    const int status = InChild(d, [program] { return Start(program); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << static_cast<int>(program);
  }
  const int natalReturn = InChild(d, [] {
    std::vector<const char*> args = {"natal", "--solar", "2020"};
    return natal::NatalMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
  });
  EXPECT_TRUE(WIFEXITED(natalReturn) && WEXITSTATUS(natalReturn) == 1);
  EXPECT_TRUE(fs::exists(work / "old.org1.dta"));  // the old file is kept
}

}  // namespace
