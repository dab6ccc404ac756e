/*
 * Reads options written as --name value or --name=value, checking them against the program's own
 * list and then a common one. Everything is parsed before anything is acted on, so a bad argument
 * is refused before help is printed or the directory changed. StartProgram turns on the data
 * places only when ParseCommandLine returns kRunProgram; another status means the run is over and
 * is the exit status. Error texts are joined in CP866 and converted to UTF-8 when written.
 */
#include "platform/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "messages/command_line.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/package.h"
#include "platform/system_errors.h"

namespace dos {
namespace {

// A program that lists one of these names itself replaces the entry here, both in parsing and in
// the help.
const OptionSpec kCommonOptions[] = {
    {"--dir", "DIR", kDirHelp},
    {"--help", "", kHelpHelp},
    {"--version", "", kVersionHelp},
};

const OptionSpec* FindOwnOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  if (const OptionSpec* own = FindOwnOption(options, name)) return own;
  for (const OptionSpec& option : kCommonOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

int UsageError(const ProgramInfo& program, std::string_view message, std::string_view argument) {
  // The argument is UTF-8 and the message CP866, so the argument is converted before they are
  // joined; WriteProgramError converts the whole line back.
  WriteProgramError(program.name,
                    std::string(message) + Utf8ToCp866(argument) + std::string(kSeeHelp));
  return kUsageStatus;
}

void AppendOptionLines(std::string& out, std::span<const OptionSpec> options) {
  for (const OptionSpec& option : options) {
    std::string left = "  " + std::string(option.name);
    if (!option.value.empty()) left += " " + std::string(option.value);
    // Short names are padded so the help texts line up; a longer one is not cut and pushes its
    // help to the right.
    if (left.size() < 18) left.resize(18, ' ');
    out += left + "  " + std::string(option.help) + "\n";
  }
}

}  // namespace

bool HasOption(const CommandLine& line, std::string_view name) {
  for (const auto& [given, value] : line.options) {
    if (given == name) return true;
  }
  return false;
}

std::string OptionValue(const CommandLine& line, std::string_view name) {
  std::string result;
  // The search runs to the end, so the last of repeated options wins: --dir a --dir b gives b.
  for (const auto& [given, value] : line.options) {
    if (given == name) result = value;
  }
  return result;
}

int StartProgram(int argc, char** argv, const ProgramInfo& program,
                 std::span<const OptionSpec> options, CommandLine& line) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc - 1) : 0;
  const int status =
      ParseCommandLine(std::span<const char* const>(argv + 1, count), program, options, line);
  if (status == kRunProgram) UseDataPlaces(InstalledDataPlaces());
  return status;
}

std::string HelpText(const ProgramInfo& program, std::span<const OptionSpec> options) {
  std::string out = std::string(kUsage) + std::string(program.name) + std::string(kOptionsWord) +
                    "\n" + std::string(program.summary) + "\n\n";
  AppendOptionLines(out, options);
  for (const OptionSpec& common : kCommonOptions) {
    if (FindOwnOption(options, common.name) == nullptr)
      AppendOptionLines(out, std::span<const OptionSpec>(&common, 1));
  }
  return out;
}

std::string VersionText(const ProgramInfo& program) {
  return std::string(program.name) + " (" + kPackageName + ") " + kPackageVersion;
}

void WriteProgramError(std::string_view program, std::string_view cp866Message) {
  const std::string line = std::string(program) + ": " + Cp866ToUtf8(cp866Message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

int ParseCommandLine(std::span<const char* const> args, const ProgramInfo& program,
                     std::span<const OptionSpec> options, CommandLine& line) {
  line.options.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i] != nullptr ? args[i] : "";
    if (arg.size() < 3 || arg.substr(0, 2) != "--") return UsageError(program, kNotOption, arg);
    const std::size_t equals = arg.find('=');
    // Without an equals sign find returns npos and substr keeps the whole argument. Only the first
    // sign splits: --dir=a=b has the value a=b.
    const std::string_view name = arg.substr(0, equals);
    const OptionSpec* option = FindOption(options, name);
    if (option == nullptr) return UsageError(program, kUnknown, name);
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string_view::npos) return UsageError(program, kNoValueAllowed, name);
    } else if (equals != std::string_view::npos) {
      value = std::string(arg.substr(equals + 1));
    } else if (i + 1 < args.size() && args[i + 1] != nullptr) {
      // The next argument is taken whatever it looks like, so a value such as -5:30 works; the
      // step of i keeps it from being read as an option.
      value = args[++i];
    } else {
      return UsageError(program, kNoValue, name);
    }
    // Catches --dir= and an empty next argument, so an option that takes a value is never stored
    // with an empty one.
    if (option->value.size() > 0 && value.empty()) return UsageError(program, kNoValue, name);
    line.options.emplace_back(std::string(name), value);
  }
  if (HasOption(line, "--help")) {
    const std::string text = HelpText(program, options);
    WriteStdout(text);
    std::fflush(stdout);
    return 0;
  }
  if (HasOption(line, "--version")) {
    WriteStdoutLine(VersionText(program));
    return 0;
  }
  // A program with its own --dir finds the value in line and stays in the directory it was started
  // in.
  if (HasOption(line, "--dir") && FindOwnOption(options, "--dir") == nullptr) {
    const std::string dir = OptionValue(line, "--dir");
    if (::chdir(dir.c_str()) != 0) {
      return UsageError(program, kNoDirectory,
                        dir + " (" + Cp866ToUtf8(SystemErrorText(errno)) + ")");
    }
  }
  return kRunProgram;
}

}  // namespace dos
