// The printer as the system's print queue: a printout goes to the standard "lp"
// command (a fixed argument list, no shell), laid out for paper (PaperLayout: lines
// broken at blanks within 80 columns, numbered pages of 60 lines with form feeds
// between them) and converted to UTF-8. A queue that cannot
// be reached, refuses the printout or does not take it within the time limit is the
// printer's I/O error.

#include "platform/console/printer_spool.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/console/printer.h"
#include "platform/console/printout.h"
#include "platform/cp866.h"
#include "platform/print_queue.h"

namespace prn {
namespace {

Printout printout;

// How long the queue may take to accept a printout; a print server that takes it
// and never answers must not hold the report. When the time has passed the
// command is ended and the printout counts as refused (the printer prompt).
int timeLimitMs = kSpoolTimeLimitMs;

// Runs "lp -s" with the text on its standard input; true when it accepted it in time.
bool Spool(const std::string& utf8) {
  std::vector<std::string> arguments{"-s"};
  for (const std::string& option : dos::TextPrintOptions()) arguments.push_back(option);
  return dos::SendToPrintQueue(arguments, utf8, timeLimitMs);
}

}  // namespace

void MoveToColumn(int column) {
  PrintoutMoveToColumn(printout, column);
}
void Write(std::string_view cp866) {
  PrintoutWrite(printout, cp866);
}
void EndLine() {
  PrintoutEndLine(printout);
}

int SendPrintout() {
  if (printout.text.empty()) return 0;
  if (!Spool(dos::Cp866ToUtf8(PaperLayout(printout.text)))) return kIoError;
  printout = Printout{};
  return 0;
}

void DiscardPrintout() {
  printout = Printout{};
}

std::string TakePrintout() {
  std::string text = PaperLayout(printout.text);
  printout = Printout{};
  return text;
}

void SetSpoolTimeLimit(int milliseconds) {
  timeLimitMs = milliseconds;
}

bool HasDestination() {
  return dos::PrintDestinationExists();
}

}  // namespace prn
