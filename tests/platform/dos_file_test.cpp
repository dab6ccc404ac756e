#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "platform/runtime_error.h"
#include "tests/platform/platform_test_support.h"
#include "tests/support/run_error.h"

namespace {

namespace fs = std::filesystem;
using dos_test::ReadFile;
using dos_test::WriteFile;

using ResolvePathTest = dos_test::TempDirTest;

// Files of this process may grow to `bytes` only: a stand-in for a full disk
// (with room for the error report, which the death test catches in a file).
void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(ResolvePathTest, FindsFilesWhateverTheCase) {
  WriteFile("ORG1.DTA", "x");
  fs::create_directory("hh");
  WriteFile("hh/H540.txt", "x");
  WriteFile(dos::Cp866ToUtf8(dos::Cp866("Тест.txt").view()), "x");

  EXPECT_EQ(dos::ResolvePath("org1.dta"), "ORG1.DTA");
  EXPECT_EQ(dos::ResolvePath("Org1.Dta"), "ORG1.DTA");
  EXPECT_EQ(dos::ResolvePath("HH\\h540.TXT"), "hh/H540.txt");
  EXPECT_EQ(dos::ResolvePath("hh/H540.TXT"), "hh/H540.txt");
  EXPECT_EQ(dos::ResolvePath(".\\HH\\\\h540.txt"), "hh/H540.txt");
  EXPECT_EQ(dos::ResolvePath(dos::Cp866("ТЕСТ.TXT").view()), "Тест.txt");
  // Steps that match nothing keep the spelling given.
  EXPECT_EQ(dos::ResolvePath("HH\\New.TXT"), "hh/New.TXT");
  EXPECT_EQ(dos::ResolvePath("HHB\\h540.TXT"), "HHB/h540.TXT");
}

TEST_F(ResolvePathTest, PrefersTheExactSpellingWhenTwoFilesDifferOnlyInCase) {
  WriteFile("conf.dta", "lower");
  WriteFile("CONF.DTA", "upper");
  EXPECT_EQ(dos::ResolvePath("conf.dta"), "conf.dta");
  EXPECT_EQ(dos::ResolvePath("CONF.DTA"), "CONF.DTA");
  EXPECT_EQ(dos::ResolvePath("Conf.dta"), "CONF.DTA");  // first in sorted order
}

// A spelling found by reading the directory is remembered only while its file is
// there, and only for that directory.
TEST_F(ResolvePathTest, ARememberedSpellingFollowsTheDirectory) {
  WriteFile("hsystem.dta", "1");
  EXPECT_EQ(dos::ResolvePath("HSYSTEM.DTA"), "hsystem.dta");
  fs::remove("hsystem.dta");
  WriteFile("HSystem.dta", "2");
  EXPECT_EQ(dos::ResolvePath("HSYSTEM.DTA"), "HSystem.dta");
  fs::create_directory("other");
  WriteFile("other/Hsystem.DTA", "3");
  EXPECT_EQ(dos::ResolvePath("other\\HSYSTEM.DTA"), "other/Hsystem.DTA");
  fs::remove("HSystem.dta");
  EXPECT_EQ(dos::ResolvePath("HSYSTEM.DTA"), "HSYSTEM.DTA");  // none: as spelt
}

// A file that may be missing is opened with one look-up: missing (also below a
// missing directory) is false, a file of any case is read, and what exists but
// cannot be read ends the program as OpenRead does.
TEST_F(ResolvePathTest, OpenReadIfPresentTellsMissingFromUnreadable) {
  fs::create_directory("hh");
  WriteFile("hh/H110.txt", "first\r\n");
  fs::create_directory("hh/H111.TXT");
  dos::TextFile f;
  EXPECT_FALSE(dos::OpenReadIfPresent(f, "HH\\h120.TXT"));
  EXPECT_FALSE(dos::IsOpen(f));
  EXPECT_FALSE(dos::OpenReadIfPresent(f, "HHB\\h110.TXT"));
  ASSERT_TRUE(dos::OpenReadIfPresent(f, "HH\\h110.TXT"));
  EXPECT_EQ(dos::ReadLine(f), "first");
  dos::Close(f);
  EXPECT_RUN_ERROR(dos::OpenReadIfPresent(f, "HH\\h111.TXT"), dos::kFileAccessDenied,
                   "HH\\h111.TXT");
}

TEST_F(ResolvePathTest, NamesOutsideTheCurrentTreeResolveToNothing) {
  fs::create_directory("hh");
  for (const char* name :
       {"/etc/passwd", "\\etc\\passwd", "..\\secret", "../secret", "hh\\..\\..\\secret",
        "hh\\..\\x", "...\\x", "C:\\autoexec.bat", "c:conf.dta", ""}) {
    EXPECT_EQ(dos::ResolvePath(name), "") << name;
  }
}

TEST_F(ResolvePathTest, AnEscapingNameIsNotFoundEvenWhenTheFileExists) {
  fs::create_directory("inner");
  WriteFile("secret.dta", "1");
  fs::current_path("inner");
  dos::TextFile f;
  EXPECT_RUN_ERROR(dos::OpenRead(f, "..\\secret.dta"), 2, "..\\secret.dta");
  EXPECT_RUN_ERROR(dos::OpenWrite(f, "..\\secret.dta"), 3, "..\\secret.dta");
  fs::current_path("..");
  EXPECT_EQ(ReadFile("secret.dta"), "1");
}

// ---------------------------------------------------------------- text reading

// Runs a script of reads over a file: L = ReadLine(25), S = SkipLine, R = ReadReal,
// I = ReadInteger, E = Eof, N = Eoln, C = ReadChar; the results joined by '|'.
std::string RunReads(const std::string& content, std::string_view script) {
  WriteFile("data.txt", content);
  dos::TextFile f;
  dos::OpenRead(f, "data.txt");
  std::string out;
  bool first = true;
  for (char op : script) {
    if (op == ' ') continue;
    if (!first) out += '|';
    first = false;
    char number[64];
    switch (op) {
      case 'L':
        out += dos::ReadLine(f, 25);
        break;
      case 'S':
        dos::SkipLine(f);
        out += '-';
        break;
      case 'R':
        std::snprintf(number, sizeof number, "%.10g", dos::ReadReal(f));
        out += number;
        break;
      case 'I':
        out += std::to_string(dos::ReadInteger(f));
        break;
      case 'E':
        out += dos::Eof(f) ? "eof" : "more";
        break;
      case 'N':
        out += dos::Eoln(f) ? "eoln" : "text";
        break;
      case 'C':
        out += std::to_string(dos::ReadChar(f));
        break;
    }
  }
  dos::Close(f);
  return out;
}

struct ReadCase {
  const char* what;
  std::string content;
  const char* script;
  const char* expected;
};

const ReadCase kReadCases[] = {
    {"a text line is its first 25 characters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\nnext\r\n",
     "L L E", "ABCDEFGHIJKLMNOPQRSTUVWXY|next|eof"},
    {"bare LF line ends", "one\ntwo\n", "L N L E", "one|text|two|eof"},
    {"empty lines", "\r\n\nx", "L L L E", "||x|eof"},
    {"last line without a line end", "a\r\nb", "L L E L", "a|b|eof|"},
    {"numbers across blanks, tabs and line ends", "  1.5\t-2\r\n\r\n  3e2 +4.\n\t.25",
     "R R R R R E", "1.5|-2|300|4|0.25|eof"},
    {"rest of line skipped after the last number", "12.5 garbage here\r\n7 more\r\n", "R S R S E",
     "12.5|-|7|-|eof"},
    {"a number then a text line", "3\r\nKOX\r\n", "R S L", "3|-|KOX"},
    {"a line end after a number is left for the caller", "7\r\n8", "R N R N", "7|eoln|8|eoln"},
    {"numbers at the end of the file are 0", "5\r\n  \r\n", "R R R E", "5|0|0|eof"},
    {"integers", "24 -3\r\n+7 $1F", "I I I I I", "24|-3|7|31|0"},
    {"Ctrl-Z at the very end is the end of the file", "last\r\n\x1A", "L E", "last|eof"},
    {"Ctrl-Z right after the text", "x\x1A", "L E", "x|eof"},
    {"raw characters", "a\r\n\x80", "C C C C C", "97|13|10|128|-1"},
    {"empty file", "", "E N L R", "eof|eoln||0"},
};

using TextReadTest = dos_test::TempDirTest;

TEST_F(TextReadTest, ReadsNumbersAndLinesAcrossBlanksAndLineEnds) {
  for (const auto& c : kReadCases) {
    EXPECT_EQ(RunReads(c.content, c.script), c.expected) << c.what;
  }
}

TEST_F(TextReadTest, AWordWhereANumberIsExpectedIsError106) {
  for (const char* content : {"abc", "1,5", "12x", "1.2.3", "-", "1e", "e5"}) {
    EXPECT_RUN_ERROR(RunReads(content, "R"), 106, "data.txt") << content;
  }
  EXPECT_RUN_ERROR(RunReads("1.5", "I"), 106, "data.txt");
  EXPECT_RUN_ERROR(RunReads("3 x", "R R"), 106, "data.txt");
}

TEST_F(TextReadTest, MissingFilesAndDirectories) {
  dos::TextFile f;
  EXPECT_RUN_ERROR(dos::OpenRead(f, "org1.dta"), 2, "org1.dta");
  EXPECT_RUN_ERROR(dos::OpenRead(f, "HH\\h540.TXT"), 3, "HH\\h540.TXT");
  fs::create_directory("conf.dta");
  EXPECT_RUN_ERROR(dos::OpenRead(f, "conf.dta"), 5, "conf.dta");
}

TEST_F(TextReadTest, UseOfAFileThatIsNotOpen) {
  dos::TextFile f;
  f.name = "st.dta";
  EXPECT_RUN_ERROR(dos::ReadReal(f), 103, "st.dta");
  EXPECT_RUN_ERROR(dos::WriteLine(f, "x"), 103, "st.dta");
  WriteFile("st.dta", "1");
  dos::OpenRead(f, "st.dta");
  EXPECT_RUN_ERROR(dos::WriteLine(f, "x"), 105, "st.dta");
  dos::Close(f);
  EXPECT_FALSE(dos::IsOpen(f));
}

// ---------------------------------------------------------------- writing

using TextWriteTest = dos_test::TempDirTest;

TEST_F(TextWriteTest, WritesCp866LinesWithCrLf) {
  dos::TextFile f;
  dos::OpenWrite(f, "MO2103-5.TXT");
  EXPECT_TRUE(dos::IsOpen(f));
  dos::Write(f, dos::Cp866("Луна "));
  dos::WriteLine(f, "12");
  dos::WriteLine(f);
  dos::Close(f);
  EXPECT_EQ(ReadFile("MO2103-5.TXT"), "\x8B\xE3\xAD\xA0 12\r\n\r\n");
  // Writing again replaces the file, found whatever the case.
  dos::OpenWrite(f, "mo2103-5.txt");
  dos::WriteLine(f, "new");
  dos::Close(f);
  EXPECT_EQ(ReadFile("MO2103-5.TXT"), "new\r\n");
  EXPECT_FALSE(fs::exists("mo2103-5.txt"));
}

TEST_F(TextWriteTest, OpenErrors) {
  dos::TextFile f;
  EXPECT_RUN_ERROR(dos::OpenWrite(f, "nodir\\report.txt"), 3, "nodir\\report.txt");
  fs::create_directory("report.txt");
  EXPECT_RUN_ERROR(dos::OpenWrite(f, "report.txt"), 5, "report.txt");
  EXPECT_RUN_ERROR(dos::OpenAppend(f, "geo.dta"), 2, "geo.dta");
}

TEST_F(TextWriteTest, AFailedWriteIsError101) {
  // A file-size limit of 64 bytes stands in for a full disk.
  dos::TextFile f;
  EXPECT_RUN_ERROR(
      {
        LimitFileSize(64);
        dos::OpenWrite(f, "full.txt");
        dos::WriteLine(f, std::string(100, 'x'));
        dos::Close(f);
      },
      101, "full.txt");
}

struct AppendCase {
  const char* what;
  std::string before;
  std::string after;
};

const AppendCase kAppendCases[] = {
    {"ends with CR LF", "A\r\nB\r\n", "A\r\nB\r\nC\r\n"},
    {"last line without a line end", "A\r\nB", "A\r\nB\r\nC\r\n"},
    {"ends with a bare LF", "A\n", "A\nC\r\n"},
    {"ends with a bare CR", "A\r", "A\r\nC\r\n"},
    {"Ctrl-Z end mark after a line end", "A\r\n\x1A", "A\r\nC\r\n"},
    {"Ctrl-Z end mark right after the text", "A\x1A", "A\r\nC\r\n"},
    {"only a Ctrl-Z", "\x1A", "C\r\n"},
    {"several Ctrl-Z", "A\x1A\x1A", "A\r\nC\r\n"},
    {"empty file", "", "C\r\n"},
    // An empty line at the end would be read as a record of its own, and the new
    // text after it out of step.
    {"empty lines after the last line", "A\r\n\r\n\r\n", "A\r\nC\r\n"},
    {"an empty line, then a Ctrl-Z", "A\n\n\x1A", "A\nC\r\n"},
    {"only empty lines", "\r\n\n", "C\r\n"},
    {"a last line of blanks stays", "A\r\n  \r\n", "A\r\n  \r\nC\r\n"},
};

TEST_F(TextWriteTest, AppendStartsTheNewTextOnALineOfItsOwn) {
  for (const bool safely : {false, true}) {
    for (const auto& c : kAppendCases) {
      WriteFile("GEO.DTA", c.before);
      dos::TextFile f;
      safely ? dos::OpenAppendSafely(f, "geo.dta") : dos::OpenAppend(f, "geo.dta");
      dos::WriteLine(f, "C");
      dos::Close(f);
      EXPECT_EQ(ReadFile("GEO.DTA"), c.after) << c.what << (safely ? " (safe append)" : "");
    }
  }
}

// ---------------------------------------------------------------- safe replace

using SafeWriteTest = dos_test::TempDirTest;

TEST_F(SafeWriteTest, ReplacesTheFileAndKeepsItsPermissions) {
  WriteFile("conf.dta", "old\r\n");
  chmod("conf.dta", 0640);
  dos::TextFile f;
  dos::OpenWriteSafely(f, "CONF.DTA");
  dos::WriteLine(f, " 1 0");
  EXPECT_EQ(ReadFile("conf.dta"), "old\r\n");  // untouched until Close
  dos::Close(f);
  EXPECT_EQ(ReadFile("conf.dta"), " 1 0\r\n");
  EXPECT_EQ(fs::status("conf.dta").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");
}

TEST_F(SafeWriteTest, CreatesAMissingFile) {
  dos::TextFile f;
  dos::OpenWriteSafely(f, "conf.dta");
  dos::WriteLine(f, "new");
  dos::Close(f);
  EXPECT_EQ(ReadFile("conf.dta"), "new\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");
}

TEST_F(SafeWriteTest, AFailedReplaceLeavesTheOldTargetAndNoTemporaryFile) {
  // A directory in place of the file is refused before anything is written.
  fs::create_directory("conf.dta");
  WriteFile("conf.dta/keep", "kept");
  dos::TextFile f;
  EXPECT_RUN_ERROR(
      {
        dos::OpenWriteSafely(f, "conf.dta");
        dos::WriteLine(f, "new");
        dos::Close(f);
      },
      5, "conf.dta");
  EXPECT_EQ(ReadFile("conf.dta/keep"), "kept");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");
  fs::remove_all("conf.dta");

  // A write that fails (a file-size limit standing in for a full disk) keeps the
  // old file and leaves no temporary file.
  WriteFile("conf.dta", "old\r\n");
  EXPECT_RUN_ERROR(
      {
        LimitFileSize(64);
        dos::OpenWriteSafely(f, "conf.dta");
        dos::WriteLine(f, std::string(100, 'x'));
        dos::Close(f);
      },
      101, "conf.dta");
  EXPECT_EQ(ReadFile("conf.dta"), "old\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");

  EXPECT_RUN_ERROR(dos::OpenWriteSafely(f, "nodir\\conf.dta"), 3, "nodir\\conf.dta");
}

TEST_F(SafeWriteTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  WriteFile("settings.keep", "old\r\n");
  fs::create_symlink("settings.keep", "conf.dta");
  dos::TextFile f;
  dos::OpenWriteSafely(f, "conf.dta");
  dos::WriteLine(f, "new");
  dos::Close(f);
  EXPECT_TRUE(fs::is_symlink("conf.dta"));
  EXPECT_EQ(ReadFile("settings.keep"), "new\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta settings.keep ");
}

// A read-only conf.dta is refused with error 5 and kept. The superuser, whom no
// permission stops, writes as the unprivileged user "nobody".
TEST_F(SafeWriteTest, AReadOnlyFileIsRefusedAndKept) {
  WriteFile("conf.dta", "old\r\n");
  fs::permissions("conf.dta",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::all);
  dos::TextFile f;
  EXPECT_RUN_ERROR(
      {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::exit(77);
        dos::OpenWriteSafely(f, "conf.dta");
        dos::WriteLine(f, "new");
        dos::Close(f);
      },
      5, "conf.dta");
  EXPECT_EQ(ReadFile("conf.dta"), "old\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");
}

TEST_F(SafeWriteTest, ARunErrorDuringTheWriteLeavesTheOldFile) {
  WriteFile("conf.dta", "old\r\n");
  dos::TextFile f;
  EXPECT_RUN_ERROR(
      {
        dos::OpenWriteSafely(f, "conf.dta");
        dos::WriteLine(f, "half");
        dos::RunError(dos::kInvalidNumericFormat, "conf0.dta");
      },
      106, "conf0.dta");
  EXPECT_EQ(ReadFile("conf.dta"), "old\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(), "conf.dta ");
}

// ---------------------------------------------------------------- record files

using RecordFileTest = dos_test::TempDirTest;

std::string Bytes(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(i * 7);
  return out;
}

TEST_F(RecordFileTest, ReadsWholeRecordsOnly) {
  WriteFile("ASPM.DTA", Bytes(400));
  dos::RecordFile f;
  dos::OpenRecords(f, "aspm.dta", 360);
  const std::vector<std::uint8_t> record = dos::ReadRecord(f);
  EXPECT_EQ(std::string(record.begin(), record.end()), Bytes(360));
  EXPECT_RUN_ERROR(dos::ReadRecord(f), 100, "aspm.dta");  // 40 bytes left
  dos::Close(f);
}

TEST_F(RecordFileTest, ShortOrMissingFile) {
  WriteFile("orbm.dta", Bytes(359));
  dos::RecordFile f;
  EXPECT_RUN_ERROR(
      {
        dos::OpenRecords(f, "orbm.dta", 360);
        dos::ReadRecord(f);
      },
      100, "orbm.dta");
  EXPECT_RUN_ERROR(dos::OpenRecords(f, "planet.grf", 360), 2, "planet.grf");
  EXPECT_RUN_ERROR(dos::ReadRecord(f), 103, "");
}

}  // namespace

namespace {

// Only regular files are opened: a FIFO would block the program at start-up, a
// device would be read without end. Both are refused with error 5 and nothing waits.
using SpecialFileTest = dos_test::TempDirTest;

TEST_F(SpecialFileTest, FifosAndDevicesAreRefused) {
  ASSERT_EQ(mkfifo("st.dta", 0600), 0);
  fs::create_symlink("/dev/zero", "conf.dta");
  fs::create_symlink("/dev/null", "geo.dta");
  dos::TextFile f;
  dos::RecordFile r;
  for (const char* name : {"st.dta", "conf.dta", "geo.dta"}) {
    SCOPED_TRACE(name);
    EXPECT_RUN_ERROR(dos::OpenRead(f, name), 5, name);
    EXPECT_RUN_ERROR(dos::OpenAppend(f, name), 5, name);
    EXPECT_RUN_ERROR(dos::OpenWrite(f, name), 5, name);
    EXPECT_RUN_ERROR(dos::OpenWriteSafely(f, name), 5, name);
    EXPECT_RUN_ERROR(dos::OpenRecords(r, name, 6), 5, name);
  }
}

TEST_F(SpecialFileTest, StaleTemporariesOfASafeReplaceAreRemovedAtTheNextOne) {
  // Left by a run killed while saving: an hour old. A fresh one may belong to a
  // save in progress and stays; so do other files that look alike.
  WriteFile(".conf.dta.Ab12Cd", "half");
  WriteFile(".conf.dta.Zz99zz", "in progress");
  WriteFile(".conf.dta.toolong1", "other");
  WriteFile(".geo.dta.Ab12Cd", "other file's");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {".conf.dta.Ab12Cd", ".conf.dta.toolong1", ".geo.dta.Ab12Cd"})
    fs::last_write_time(name, old);
  dos::TextFile f;
  dos::OpenWriteSafely(f, "conf.dta");
  dos::WriteLine(f, "new");
  dos::Close(f);
  EXPECT_EQ(dos_test::DirectoryListing(),
            ".conf.dta.Zz99zz .conf.dta.toolong1 .geo.dta.Ab12Cd conf.dta ");

  // The settings screen's save, which reports a failure instead of ending, too.
  WriteFile(".conf.dta.Qq11qq", "half");
  fs::last_write_time(".conf.dta.Qq11qq", old);
  EXPECT_EQ(dos::TryReplaceFile("conf.dta", "newer\r\n"), 0);
  EXPECT_EQ(ReadFile("conf.dta"), "newer\r\n");
  EXPECT_EQ(dos_test::DirectoryListing(),
            ".conf.dta.Zz99zz .conf.dta.toolong1 .geo.dta.Ab12Cd conf.dta ");
}

}  // namespace
