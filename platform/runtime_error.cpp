#include "platform/runtime_error.h"
// This unit holds RunError alone: the fuzz build links its own RunError in its place.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/system_errors.h"

namespace dos {
namespace {

std::string& PendingReport() {
  static auto* report = new std::string;  // never destroyed: used at exit
  return *report;
}

void PrintPendingReport() {
  if (PendingReport().empty()) return;
  WriteStdoutLine(PendingReport());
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
