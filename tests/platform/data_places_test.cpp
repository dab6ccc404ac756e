// The places data files are looked up in: the current directory first, then the
// user's data directory, then the installed one; the user's own files written to
// the user's data directory when the current directory has none.
#include "platform/data_places.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "platform/package.h"
#include "tests/platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
using dos_test::ReadFile;
using dos_test::WriteFile;

// dir_/chart is the current directory, dir_/user the user's data directory (not
// created), dir_/share the installed data.
class DataPlacesTest : public dos_test::TempDirTest {
 protected:
  // The base set-up comes first because the paths here are built from dir_. UseDataPlaces stays in
  // force for later opens until it is switched off, so each test starts with the look-up active
  // and a user directory that does not exist yet.
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories(dir_ / "chart");
    fs::create_directories(dir_ / "share");
    fs::current_path(dir_ / "chart");
    places_.userDir = (dir_ / "user").string();
    places_.sharedDirs = {(dir_ / "share").string()};
    dos::UseDataPlaces(places_);
  }
  // Undoes SetUp in reverse order, so that the next test does not inherit places under this test's
  // directory.
  void TearDown() override {
    dos::StopUsingDataPlaces();
    TempDirTest::TearDown();
  }

  // Returns the first line only. The tests write a different text into each copy of a file, so the
  // line tells which copy was opened. A missing file ends the process, so such calls belong inside
  // a death test.
  std::string Read(const char* name) {
    dos::TextFile f;
    dos::OpenRead(f, name);
    std::string line = dos::ReadLine(f);
    dos::Close(f);
    return line;
  }

  dos::DataPlaces places_;
};

// Each file shows one step of the order: pl.txt exists only in share, signz.txt in user and share,
// aspm.grf in chart and share. The installed SIGNZ.TXT also differs in case from the name asked
// for.
TEST_F(DataPlacesTest, ReadOnlyDataComesFromTheFirstPlaceThatHasIt) {
  fs::create_directories(dir_ / "user");
  WriteFile(dir_ / "share/pl.txt", "share");
  WriteFile(dir_ / "share/SIGNZ.TXT", "share");
  WriteFile(dir_ / "user/signz.txt", "user");
  WriteFile(dir_ / "share/aspm.grf", "share");
  WriteFile(dir_ / "chart/aspm.grf", "chart");
  fs::create_directories(dir_ / "share/HH");
  WriteFile(dir_ / "share/HH/H540.TXT", "text");

  EXPECT_EQ(Read("pl.txt"), "share");
  EXPECT_EQ(Read("signz.txt"), "user");
  EXPECT_EQ(Read("aspm.grf"), "chart");
  EXPECT_EQ(Read("HH\\h540.txt"), "text");  // any case, below a text directory
  dos::RecordFile records;
  // The record length of 5 is exactly the size of "share", which is written without a line end; a
  // longer record could not be read whole.
  dos::OpenRecords(records, "pl.txt", 5);  // record files are looked up the same way
  const std::vector<std::uint8_t> record = dos::ReadRecord(records);
  dos::Close(records);
  EXPECT_EQ(std::string(record.begin(), record.end()), "share");
}

// NPH.DTA too: another person's body-to-house table would give wrong houses.
TEST_F(DataPlacesTest, ChartFilesAreLookedForInTheCurrentDirectoryOnly) {
  fs::create_directories(dir_ / "user");
  // Copies lie in both other places and none in the current directory, so any fallback would read
  // "someone else" instead of ending with error 2.
  for (const char* name : {"org1.dta", "NPH.DTA"}) {
    SCOPED_TRACE(name);
    WriteFile(dir_ / "share" / name, "someone else");
    WriteFile(dir_ / "user" / name, "someone else");
    EXPECT_RUN_ERROR(Read(name), 2, name);  // no note of other places
  }
}

TEST_F(DataPlacesTest, AMissingDataFileNamesThePlacesSearched) {
  // The places appear in look-up order, and the user's directory is named although it does not
  // exist.
  const std::string note = "searched: " + (dir_ / "chart").string() + ", " +
                           (dir_ / "user").string() + ", " + (dir_ / "share").string();
  // The matcher sees only stderr, so the child first points its stdout there. The anchors allow
  // nothing besides the report and the note.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        Read("pl.txt");
      },
      ::testing::ExitedWithCode(2), "^Runtime error 2 at pl\\.txt\n" + note + "\n$");
}

TEST_F(DataPlacesTest, WithThePlacesOffEveryFileIsLookedForHereOnly) {
  // TearDown switches the places off again, so a second call must do no harm.
  dos::StopUsingDataPlaces();
  WriteFile(dir_ / "share/pl.txt", "share");
  EXPECT_RUN_ERROR(Read("pl.txt"), 2, "pl.txt");
}

TEST_F(DataPlacesTest, TheUsersFilesAreReadAndSavedInTheUserDirectory) {
  WriteFile(dir_ / "share/conf.dta", "delivered");
  EXPECT_EQ(Read("conf.dta"), "delivered");

  dos::TextFile f;
  // Neither the current directory nor the user's has the file, so the save goes to the user's
  // directory, which has to be created on the way.
  dos::OpenWriteSafely(f, "conf.dta");
  dos::WriteLine(f, "saved");
  dos::Close(f);
  EXPECT_EQ(ReadFile(dir_ / "user/conf.dta"), "saved\r\n");
  EXPECT_EQ(ReadFile(dir_ / "share/conf.dta"), "delivered");
  EXPECT_FALSE(fs::exists(dir_ / "chart/conf.dta"));
  // The saved copy now hides the delivered one, as the user's directory is searched before the
  // installed data.
  EXPECT_EQ(Read("conf.dta"), "saved");
}

// Without the copy, the user's new file would hold only TULA and hide the installed MOSCOW line
// from later reads.
TEST_F(DataPlacesTest, AppendingStartsFromACopyOfTheInstalledFile) {
  WriteFile(dir_ / "share/geo.dta", "MOSCOW\r\n");
  dos::TextFile f;
  dos::OpenAppend(f, "geo.dta");
  dos::WriteLine(f, "TULA");
  dos::Close(f);
  EXPECT_EQ(ReadFile(dir_ / "user/geo.dta"), "MOSCOW\r\nTULA\r\n");
  EXPECT_EQ(ReadFile(dir_ / "share/geo.dta"), "MOSCOW\r\n");
}

TEST_F(DataPlacesTest, TheCurrentDirectorysOwnFilesStayWhereTheyAre) {
  WriteFile(dir_ / "chart/geo.dta", "HERE\r\n");
  WriteFile(dir_ / "share/geo.dta", "MOSCOW\r\n");
  dos::TextFile f;
  // The upper-case name must find chart/geo.dta; if case mattered, the append would start from the
  // installed copy instead.
  dos::OpenAppend(f, "GEO.DTA");
  dos::WriteLine(f, "TULA");
  dos::Close(f);
  EXPECT_EQ(ReadFile(dir_ / "chart/geo.dta"), "HERE\r\nTULA\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "user"));
}

// HOME and XDG_DATA_HOME unset: no user data directory, and the user's file goes
// beside the chart, begun from the installed one.
TEST_F(DataPlacesTest, WithoutAUserDirectoryTheFileIsAppendedBesideTheChart) {
  places_.userDir.clear();
  dos::UseDataPlaces(places_);
  WriteFile(dir_ / "share/geo.dta", "MOSCOW\r\n");
  for (const bool safely : {true, false}) {
    fs::remove(dir_ / "chart/geo.dta");
    dos::TextFile f;
    safely ? dos::OpenAppendSafely(f, "geo.dta") : dos::OpenAppend(f, "geo.dta");
    dos::WriteLine(f, "TULA");
    dos::Close(f);
    EXPECT_EQ(ReadFile(dir_ / "chart/geo.dta"), "MOSCOW\r\nTULA\r\n");
  }
  EXPECT_EQ(ReadFile(dir_ / "share/geo.dta"), "MOSCOW\r\n");
}

// A user data directory that cannot be made (XDG_DATA_HOME a file, HOME read-only):
// the report is a write failure and names the directory and the reason.
TEST_F(DataPlacesTest, AUserDirectoryThatCannotBeMadeIsNamedWithTheReason) {
  WriteFile(dir_ / "share/geo.dta", "MOSCOW\r\n");
  WriteFile(dir_ / "xdg", "a file, not a directory");
  places_.userDir = (dir_ / "xdg/astro-package").string();
  dos::UseDataPlaces(places_);
  const std::string report = "^Runtime error 101 at geo\\.dta\n" +
                             std::string("не удалось создать каталог ") + dir_.string() +
                             "/xdg/astro-package: часть пути - не каталог\n$";
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        dos::TextFile f;
        dos::OpenAppendSafely(f, "geo.dta");
      },
      ::testing::ExitedWithCode(101), report);
  EXPECT_EQ(dos::TryReplaceFile("geo.dta", "x"), ENOTDIR);
  EXPECT_FALSE(fs::exists(dir_ / "chart/geo.dta"));
  EXPECT_EQ(ReadFile(dir_ / "share/geo.dta"), "MOSCOW\r\n");
}

TEST(InstalledDataPlacesTest, UserDirectoryFollowsXdgDataHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // The values are copied because setenv may invalidate what getenv returned; later the pointers
  // only tell whether a variable was set.
  const std::string xdg = savedXdg != nullptr ? savedXdg : "";
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome != nullptr ? savedHome : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(dos::InstalledDataPlaces().userDir, "/data/home/astro-package");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/user", 1);
  EXPECT_EQ(dos::InstalledDataPlaces().userDir, "/home/user/.local/share/astro-package");
  EXPECT_EQ(dos::InstalledDataPlaces().sharedDirs.back().substr(0, 1), "/");
  if (savedHome != nullptr) setenv("HOME", home.c_str(), 1);
  if (savedXdg != nullptr) {
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  } else {
    // A variable that was not set is removed again, since an empty one is not the same as none.
    unsetenv("XDG_DATA_HOME");
  }
}

// A program of the build tree (these tests are one) finds the tree's data first,
// as an installed one finds the installed data.
TEST(InstalledDataPlacesTest, TheBuildTreesProgramsFindItsData) {
  const auto shared = dos::InstalledDataPlaces().sharedDirs;
  ASSERT_FALSE(shared.empty());
  EXPECT_EQ(shared.front(), std::string(dos::kBuildDir) + "/data");
  EXPECT_EQ(shared.back(), dos::kInstalledDataDir);
}

}  // namespace
