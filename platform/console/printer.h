// The printer of the forecast program. Text (CP866) is collected line by line into a
// printout and sent as a whole; a printout that could not be printed is kept, so it
// can be sent again. The back-end is chosen at link time: printer_spool (the system's
// print queue) or printer_capture (tests).
#pragma once

#include <string>
#include <string_view>

namespace prn {

// Printer states reported as run-time error numbers.
constexpr int kTimeOut = 24;
constexpr int kOutOfPaper = 27;
constexpr int kIoError = 57;

// Blanks up to a column (from 1) of the current line; past it, a new line first.
void MoveToColumn(int column);
void Write(std::string_view cp866);
void EndLine();

// Sends the printout: 0 when it was printed (it is then emptied), else the printer
// state (kTimeOut, kOutOfPaper, kIoError) with the printout kept.
int SendPrintout();
// Drops the printout without printing it.
void DiscardPrintout();
// Hands the printout over (CP866, CR LF line ends) and empties it, for a printout
// kept in a file instead.
std::string TakePrintout();
// True when the print system knows a destination to print to.
bool HasDestination();

}  // namespace prn
