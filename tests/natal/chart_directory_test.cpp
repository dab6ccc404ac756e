// What natal reads from a chart directory and copies into one: values out of any
// sense are refused as the chart and forecast programs refuse them, a chart
// directory inside a text folder is refused, the data files arrive whole, and the
// system's reasons are said in Russian.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "formats/input_files.h"
#include "natal/program.h"
#include "platform/cp866.h"
#include "platform/system_errors.h"
#include "tests/natal/program_fixture.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

struct NatalRun {
  int status = -1;     // exit status; -1 when killed (by the time limit)
  std::string output;  // standard output and error
};

// natal with `args` in a child process, its output collected; 30 s at most.
NatalRun Natal(std::vector<const char*> args) {
  const fs::path out = fs::current_path() / "natal.out";
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(30);
    std::freopen(out.c_str(), "w", stdout);
    dup2(fileno(stdout), STDERR_FILENO);
    args.insert(args.begin(), "natal");
    const int status =
        natal::NatalMain(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  NatalRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
  fs::remove(out);
  return run;
}

// A chart cast in a copy of the data directory.
class ChartDirectory : public natal_test::NatalProgram {
 protected:
  void SetUp() override {
    NatalProgram::SetUp();
    const NatalRun cast = Natal({"--name", "ТЕСТ", "--date", "12.04.1961", "--time", "09.07",
                                 "--place", "Москва", "--zone", "3", "--force"});
    ASSERT_EQ(cast.status, 0) << cast.output;
  }
};

// Replaces line `line` (from 0) of `file`.
void SetLine(const char* file, std::size_t line, const std::string& text) {
  std::string bytes = ReadFile(file);
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = bytes.find("\r\n", start) + 2;
  const std::size_t end = bytes.find("\r\n", start);
  bytes.replace(start, end - start, text);
  WriteFile(file, bytes);
}

TEST_F(ChartDirectory, AReturnRefusesTheValuesTheChartProgramsRefuse) {
  const std::string org1 = ReadFile("org1.dta"), orgd = ReadFile("orgd.dta");
  const struct {
    const char* file;
    std::size_t line;  // the Sun is body 9, the Moon body 8 (lines 10 and 9)
    const char* text;
  } kCases[] = {
      {"orgd.dta", 10, "nan 0.9856"}, {"orgd.dta", 9, "inf 13.1"},   {"orgd.dta", 10, "1e308 1"},
      {"orgd.dta", 9, "-5 13.1"},     {"orgd.dta", 10, "123.4 nan"}, {"orgd.dta", 10, "СОЛНЦЕ"},
      {"org1.dta", 3, "nan"},         {"org1.dta", 3, "25"},
  };
  for (const auto& c : kCases) {
    WriteFile("org1.dta", org1);
    WriteFile("orgd.dta", orgd);
    SetLine(c.file, c.line, c.text);
    for (const char* option : {"--solar", "--lunar"}) {
      const NatalRun run = Natal({option, option[2] == 's' ? "2020" : "03.2020", "--force"});
      EXPECT_EQ(run.status, 106) << c.text << " " << option << ": " << run.output;
      EXPECT_NE(run.output.find(std::string("Runtime error 106 at ") + c.file), std::string::npos)
          << run.output;
    }
  }
  WriteFile("orgd.dta", orgd);
  WriteFile("org1.dta", org1);
  EXPECT_EQ(Natal({"--solar", "2020", "--force"}).status, 0);
}

// A hand-edited chart name with a bare CR or a double quote: the return writes
// the name without them, so that both programs read the return's org1.dta.
TEST_F(ChartDirectory, AReturnWritesAChartNameBothProgramsRead) {
  SetLine("org1.dta", 0, dos::Utf8ToCp866("ТЕ\rСТ \"Х\",натальная карта"));
  const NatalRun run = Natal({"--lunar", "03.2020", "--force"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile("org1.dta").substr(0, 7), dos::Utf8ToCp866("ТЕСТ Х,"));
  const pid_t pid = fork();
  if (pid == 0) {
    const char* args[] = {"chart", "--png", "return.png"};
    _exit(chart::ChartMain(3, const_cast<char**>(args)));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  forecast::NatalChart natal;
  EXPECT_TRUE(forecast::LoadNatalChart(natal));
}

// Chart files named in capitals, which the chart and forecast programs read: a
// return reads them too.
TEST_F(ChartDirectory, AReturnReadsChartFilesNamedInCapitals) {
  for (const char* name : {"org1.dta", "orgd.dta", "hsystem.dta"}) {
    fs::rename(name, dos::UpperCp866(name));
  }
  const NatalRun run = Natal({"--solar", "2020", "--dir", "ret", "--force"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile("ret/orgd.dta").substr(0, 7), "solar\r\n");
}

TEST_F(ChartDirectory, AChartDirectoryInATextFolderOrNamedAsAReplacementIsRefused) {
  const std::size_t texts = static_cast<std::size_t>(
      std::distance(fs::recursive_directory_iterator("HH"), fs::recursive_directory_iterator()));
  for (const char* dir : {"HH", "HH/sub", "./HHB/a/b"}) {
    const NatalRun run = Natal({"--name", "Б", "--date", "01.01.2000", "--time", "12.00", "--place",
                                "Москва", "--zone", "3", "--force", "--dir", dir});
    EXPECT_EQ(run.status, 1) << dir;
    EXPECT_NE(run.output.find("папке текстов"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(fs::path(dir) / "org1.dta")) << dir;
  }
  // Nor may a chart directory take the name of a replacement's hidden directory.
  for (const char* dir : {".natal-x", "a/.natal-b/c"}) {
    const NatalRun run = Natal({"--name", "Б", "--date", "01.01.2000", "--time", "12.00", "--place",
                                "Москва", "--zone", "3", "--force", "--dir", dir});
    EXPECT_EQ(run.status, 1) << dir;
    EXPECT_NE(run.output.find(".natal-..."), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir)) << dir;
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator("HH"),
                                                   fs::recursive_directory_iterator())),
            texts);
  EXPECT_FALSE(fs::exists("HH/sub"));
}

TEST_F(ChartDirectory, DataFilesArriveWholeAndAnEmptyOrShortCopyIsReplaced) {
  fs::create_directories("other/HH");
  WriteFile("other/orbm.dta", "");  // a copy that failed on a full disk
  WriteFile("other/HH/h110.TXT", ReadFile("HH/h110.TXT").substr(0, 10));              // cut short
  WriteFile("other/geo.dta", dos::Utf8ToCp866("МОЁ\r\n  37.37  55.45\r\n  37\r\n"));  // the user's
  const std::string mine = ReadFile("other/geo.dta");
  const NatalRun run =
      Natal({"--name", "Б", "--date", "01.01.2000", "--time", "12.00", "--lat", "55.45", "--lon",
             "37.37", "--place", "МОЁ", "--zone", "3", "--force", "--dir", "other"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile("other/orbm.dta"), ReadFile("orbm.dta"));
  EXPECT_EQ(ReadFile("other/HH/h110.TXT"), ReadFile("HH/h110.TXT"));
  EXPECT_EQ(ReadFile("other/HHB/h110.TXT"), ReadFile("HHB/h110.TXT"));
  EXPECT_EQ(ReadFile("other/geo.dta"), mine);
  for (const auto& e : fs::recursive_directory_iterator("other")) {
    EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  }
}

TEST_F(ChartDirectory, AFailedCopyLeavesNoPartialFile) {
  fs::create_directories("other");
  WriteFile("other/HHB", "a file where the folder of texts goes");
  const NatalRun run = Natal({"--name", "Б", "--date", "01.01.2000", "--time", "12.00", "--place",
                              "Москва", "--zone", "3", "--force", "--dir", "other"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("не удалось скопировать"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists("other/org1.dta"));
  for (const auto& e : fs::recursive_directory_iterator("other")) {
    const std::string name = e.path().filename().string();
    EXPECT_NE(name[0], '.') << "left behind: " << e.path();
    if (e.is_regular_file() && name != "HHB") {
      EXPECT_EQ(ReadFile(e.path()), ReadFile(fs::relative(e.path(), "other"))) << e.path();
    }
  }
}

TEST(SystemErrorText, TheErrorsTheProgramsMeetAreSaidInRussian) {
  for (const int error : {ENOENT, EACCES, ENOSPC, EROFS, EIO, EFBIG, ENAMETOOLONG, ENOTDIR, EISDIR,
                          EEXIST, ENOTEMPTY, ELOOP, EMFILE, EDQUOT, EXDEV, EWOULDBLOCK}) {
    const std::string text = dos::Cp866ToUtf8(dos::SystemErrorText(error));
    EXPECT_NE(text.find_first_of("\xD0\xD1"), std::string::npos) << error << ": " << text;
    EXPECT_NE(text.rfind("системная ошибка", 0), 0u) << error << ": " << text;
  }
  EXPECT_EQ(dos::Cp866ToUtf8(dos::SystemErrorText(ENOTDIR)), "часть пути - не каталог");
}

TEST_F(ChartDirectory, ADirectoryThatCannotBeMadeIsExplainedInRussian) {
  WriteFile("plain", "x");
  const NatalRun run = Natal({"--name", "Б", "--date", "01.01.2000", "--time", "12.00", "--place",
                              "Москва", "--zone", "3", "--force", "--dir", "plain/sub"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("не удалось создать каталог plain/sub: часть пути - не каталог"),
            std::string::npos)
      << run.output;
}

}  // namespace
