// Command-line options of the programs. Every program knows --dir DIR, --help and
// --version; each adds its own options to those. Without options a program works
// in the current directory and takes everything else from its data files and keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

// One option of a program: "--name", or "--name VALUE" when `value` is not empty
// (also accepted as "--name=VALUE"). Texts are CP866.
struct OptionSpec {
  std::string_view name;   // "--png"
  std::string_view value;  // "FILE"; empty for an option without a value
  std::string_view help;   // one line for --help
};

// What --help and --version tell about a program.
struct ProgramInfo {
  std::string_view name;     // "chart"
  std::string_view summary;  // one line (CP866)
};

// The options given, in order, with their values ("" for options without one).
struct CommandLine {
  std::vector<std::pair<std::string, std::string>> options;
};

bool HasOption(const CommandLine& line, std::string_view name);
// The value of the last occurrence; empty when the option was not given.
std::string OptionValue(const CommandLine& line, std::string_view name);

// Exit status of a wrong command line.
constexpr int kUsageStatus = 2;
// Returned by ParseCommandLine when the program should run.
constexpr int kRunProgram = -1;

// Reads the arguments after the program name against the program's own options
// and the common ones. --help and --version write their text to standard output
// and give status 0; a wrong option, a missing value or an argument that is no
// option gives one line on standard error and status 2; --dir DIR makes DIR the
// current directory (a directory that cannot be entered is a wrong option too),
// unless the program declares --dir among its own options and handles it itself.
// Otherwise the options are in `line` and the result is kRunProgram.
int ParseCommandLine(std::span<const char* const> args, const ProgramInfo& program,
                     std::span<const OptionSpec> options, CommandLine& line);

// A program's start: ParseCommandLine over argv after the program name; when the
// program is to run, the data files are then looked up in the user's and the
// installed data directories as well.
int StartProgram(int argc, char** argv, const ProgramInfo& program,
                 std::span<const OptionSpec> options, CommandLine& line);

// The --help text: usage, summary, then one line per option, common ones last.
std::string HelpText(const ProgramInfo& program, std::span<const OptionSpec> options);
// The --version line: "chart (astro-package) 1.0.0".
std::string VersionText(const ProgramInfo& program);

// One line on standard error, "<program>: <message>" (CP866 converted to UTF-8).
void WriteProgramError(std::string_view program, std::string_view cp866Message);

}  // namespace dos
