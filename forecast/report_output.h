// Where the lines of a period's report go: the screen always, the report file while
// one is open, the printer when the user chose to print. Each write names its
// destinations, so that a line the screen and the file share is written once.
#pragma once

#include <string_view>

#include "platform/console/pager.h"
#include "platform/dos_file.h"

namespace forecast {

constexpr int kPrintZoneWidth = 14;

enum ReportDestination : unsigned {
  kToScreen = 1,
  kToFile = 2,
  kToPrinter = 4,
  kToScreenAndFile = kToScreen | kToFile,
  kToScreenAndPrinter = kToScreen | kToPrinter,
  kToAll = kToScreen | kToFile | kToPrinter,
};

// The printer as found at the first printout of a run.
enum class PrinterState {
  kNotAsked,    // nothing printed yet
  kPrinter,     // the print system has a destination
  kSaveToFile,  // none: printouts are kept in PRN-DDMMYYYY.TXT
  kDrop,        // none: printouts are dropped
};

struct ReportOutput {
  dos::TextFile file;       // the period's report file; closed when there is none
  int fileColumn = 0;       // characters written to the file since its last line end
  bool fileInUtf8 = false;  // the file's text is written converted to UTF-8
  bool print = false;       // lines for the printer go to the printout
  bool paging = false;      // the event list pauses at every full screen
  PrinterState printer = PrinterState::kNotAsked;
  std::string reportPath;  // the host path of the period's report file (UTF-8)
  con::Pager pager;        // the screen's lines while the pager is active
};

// Opens the report file in CP866 or, with `utf8`, in UTF-8; the layout stays that of
// the CP866 text (zones count characters). The text goes to a temporary file beside
// it, which replaces a file of that name when CloseReportFile puts it in place;
// until then (and for ever when the program is ended before) the old file stays.
void OpenReportFile(ReportOutput& out, std::string_view name, bool utf8);
void CloseReportFile(ReportOutput& out);

void Write(ReportOutput& out, unsigned to, std::string_view text);
void EndLine(ReportOutput& out, unsigned to);
// The screen and the printer move to a column; a file has no columns to move to.
void MoveToColumn(ReportOutput& out, unsigned to, int column);
// The file: blanks up to the start of the next 14-column print zone; at a zone start
// that is the start of the following zone, so at least one blank is written.
void NextFileZone(ReportOutput& out);

}  // namespace forecast
