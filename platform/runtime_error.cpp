#include "platform/runtime_error.h"
// This unit holds RunError alone: the fuzz build links its own RunError in its place.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/system_errors.h"

namespace dos {
namespace {

std::string& PendingReport() {
  static auto* report = new std::string;  // never destroyed: used at exit
  return *report;
}

bool SameFile(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void PrintPendingReport() {
  if (PendingReport().empty()) return;
  const std::string firstLine = PendingReport().substr(0, PendingReport().find('\n'));
  WriteStdoutLine(PendingReport());
  if (!RunErrorHint().empty()) {
    std::string text = SameFile(STDOUT_FILENO, STDERR_FILENO) ? "" : firstLine + "\n";
    text = Cp866ToUtf8(text) + Cp866ToUtf8(RunErrorHint()) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    RunErrorHint().clear();
  }
  PendingReport().clear();
}

// Registered before main, so it runs after every exit handler registered later:
// the report is printed once the back-ends have restored the terminal and closed
// the window, and stays readable there.
const bool kReportAtExit = std::atexit(PrintPendingReport) == 0;

}  // namespace

void RunError(int code, std::string_view place) {
  PendingReport() = "Runtime error " + std::to_string(code) + " at " + std::string(place);
  // A data file missing from every place it was looked for names those places.
  if (code == kFileNotFound || code == kPathNotFound) {
    const std::string note = SearchedPlacesNote(place);
    if (!note.empty()) PendingReport() += "\n" + note;
  }
  // What the program knows of the failure beyond the number: a directory that
  // could not be written, and why.
  if (const std::string note = TakeRunErrorNote(); !note.empty()) PendingReport() += "\n" + note;
  if (!kReportAtExit) PrintPendingReport();
  std::exit(code);
}
}  // namespace dos
