/*
 * Collects a printout as a real printer back-end would, but "prints" by appending it to a string.
 * The tests set failures and a missing destination beforehand, and SendPrintout and HasDestination
 * act on them.
 */
#include "platform/console/printer_capture.h"

#include <string>
#include <utility>

#include "platform/console/printer.h"
#include "platform/console/printout.h"

namespace prn {
namespace {

struct CapturePrinter {
  Printout printout;
  std::string printed;
  int failState = 0;
  int failTimes = 0;
  int attempts = 0;
  bool noDestination = false;
};

CapturePrinter printer;

}  // namespace

void CaptureReset() {
  printer = CapturePrinter{};
}
std::string CapturePrinted() {
  return printer.printed;
}
void CaptureFail(int state, int times) {
  printer.failState = state;
  printer.failTimes = times;
}
int CaptureAttempts() {
  return printer.attempts;
}
void CaptureNoDestination(bool none) {
  printer.noDestination = none;
}

void MoveToColumn(int column) {
  PrintoutMoveToColumn(printer.printout, column);
}
void Write(std::string_view cp866) {
  PrintoutWrite(printer.printout, cp866);
}
void EndLine() {
  PrintoutEndLine(printer.printout);
}

int SendPrintout() {
  // An empty printout counts as no attempt and uses up none of the set failures.
  if (printer.printout.text.empty()) return 0;
  ++printer.attempts;
  // After CaptureFail(27, 2) two sends return 27 and keep the printout; the third prints it.
  if (printer.failTimes > 0) {
    --printer.failTimes;
    return printer.failState;
  }
  printer.printed += printer.printout.text;
  printer.printout = Printout{};
  return 0;
}

void DiscardPrintout() {
  printer.printout = Printout{};
}

std::string TakePrintout() {
  std::string text = std::move(printer.printout.text);
  // A moved-from string has no certain content, and the column must return to 1.
  printer.printout = Printout{};
  return text;
}

bool HasDestination() {
  return !printer.noDestination;
}

}  // namespace prn
