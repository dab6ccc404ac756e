// Command-line options: the program's own, the common --dir, --help and --version,
// and the one-line error with status 2 for anything else.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/platform/platform_test_support.h"

namespace {

// The tests pass an argument list to the parser with a small fixed program description, then check
// the returned status together with the CommandLine it filled or the text it printed. The status
// tells the caller whether to go on: kRunProgram after a good line, 0 once help or version is
// printed, kUsageStatus after an error. The --dir tests also look at the process's current
// directory, which is why they run in a temporary one.
constexpr dos::ProgramInfo kProgram = {"prog", "A test program."};
// An empty second field marks an option that takes no value; otherwise it is the word that help
// shows after the option's name.
constexpr dos::OptionSpec kOptions[] = {
    {"--png", "FILE", "picture"},
    {"--light", "", "light"},
};

int Parse(std::vector<const char*> args, dos::CommandLine& line) {
  return dos::ParseCommandLine(args, kProgram, kOptions, line);
}

TEST(CommandLineTest, OptionsAndTheirValues) {
  dos::CommandLine line;
  ASSERT_EQ(Parse({}, line), dos::kRunProgram);
  EXPECT_TRUE(line.options.empty());

  ASSERT_EQ(Parse({"--png", "a.png", "--light"}, line), dos::kRunProgram);
  EXPECT_TRUE(dos::HasOption(line, "--light"));
  EXPECT_EQ(dos::OptionValue(line, "--png"), "a.png");
  // The same object is parsed into again, so the earlier --light must be gone. The first --png
  // gives b.png, the second takes the next word whatever it is, and the later value wins.
  ASSERT_EQ(Parse({"--png=b.png", "--png", "--light"}, line), dos::kRunProgram);
  EXPECT_EQ(dos::OptionValue(line, "--png"), "--light");  // a value may look like an option
  EXPECT_FALSE(dos::HasOption(line, "--light"));
}

TEST(CommandLineTest, AWrongCommandLineGivesOneLineAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string message;
  };
  // An empty value after the equals sign counts as missing, and a single-dash word is a stray
  // argument, not an unknown option.
  const std::vector<Case> cases = {
      {{"--bogus"}, "неизвестный ключ --bogus"},
      {{"-p"}, "лишний аргумент -p"},
      {{"file.png"}, "лишний аргумент file.png"},
      {{"--png"}, "ключу нужно значение: --png"},
      {{"--png="}, "ключу нужно значение: --png"},
      {{"--light=yes"}, "ключ без значения: --light"},
      {{"--light", "--help", "--x"}, "неизвестный ключ --x"},  // checked before --help
  };
  for (const Case& c : cases) {
    dos::CommandLine line;
    // Both captures must be collected in each round, since GoogleTest allows only one active
    // capture per stream.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse(c.args, line), dos::kUsageStatus) << c.message;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "prog: " + c.message + " (подробнее: --help)\n");
  }
}

TEST(CommandLineTest, HelpAndVersionAreWrittenAndEndWithStatusZero) {
  dos::CommandLine line;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, line), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(help.substr(0, help.find('\n')), "Запуск: prog [КЛЮЧИ]");
  for (const char* text : {"--png FILE", "--light", "--dir DIR", "--help", "--version"}) {
    // The line break and two spaces before the text, and the space after it, tie the match to the
    // start of an option's row.
    EXPECT_NE(help.find(std::string("\n  ") + text + " "), std::string::npos) << text;
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--version"}, line), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "prog (astro-package) 1.0.0\n");
}

using CommandLineDirTest = dos_test::TempDirTest;

TEST_F(CommandLineDirTest, DirMakesTheDirectoryCurrent) {
  namespace fs = std::filesystem;
  fs::create_directory("charts");
  dos::CommandLine line;
  ASSERT_EQ(Parse({"--dir", "charts"}, line), dos::kRunProgram);
  EXPECT_EQ(fs::current_path(), dir_ / "charts");

  testing::internal::CaptureStderr();
  // The first parse has already moved into charts, so this name is looked up there, and the
  // failure must leave the process where it was.
  EXPECT_EQ(Parse({"--dir", "missing"}, line), dos::kUsageStatus);
  const std::string err = testing::internal::GetCapturedStderr();
  // A search limited to position 0 is a prefix test, leaving the end of the message free.
  EXPECT_EQ(err.rfind("prog: нельзя перейти в каталог missing", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(fs::current_path(), dir_ / "charts");
}

TEST_F(CommandLineDirTest, AProgramThatDeclaresDirHandlesItItself) {
  namespace fs = std::filesystem;
  constexpr dos::OptionSpec kOwnDir[] = {{"--dir", "OUT", "write into OUT"}};
  dos::CommandLine line;
  // The directory does not exist, so trying to enter it would give kUsageStatus here.
  ASSERT_EQ(
      dos::ParseCommandLine(std::vector<const char*>{"--dir", "not/yet"}, kProgram, kOwnDir, line),
      dos::kRunProgram);
  EXPECT_EQ(dos::OptionValue(line, "--dir"), "not/yet");
  EXPECT_EQ(fs::current_path(), dir_);

  const std::string help = dos::HelpText(kProgram, kOwnDir);
  EXPECT_NE(help.find("\n  --dir OUT "), std::string::npos) << help;
  EXPECT_EQ(help.find("--dir DIR"), std::string::npos) << help;
}

}  // namespace
