#include "forecast/report_output.h"

#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/console/printer.h"
#include "platform/cp866.h"

namespace forecast {
namespace {

bool ToFile(const ReportOutput& out, unsigned to) {
  return (to & kToFile) != 0 && dos::IsOpen(out.file);
}

bool ToPrinter(const ReportOutput& out, unsigned to) {
  return (to & kToPrinter) != 0 && out.print;
}

}  // namespace

void OpenReportFile(ReportOutput& out, std::string_view name, bool utf8) {
  CloseReportFile(out);
  // Written beside the old report and put in its place when the period is closed:
  // a period cut short (a run-time error, a signal) leaves the old report as it was.
  // A report can be made again: it does not wait for the disk.
  dos::OpenWriteSafely(out.file, name, dos::Replaced::kRemakeable);
  out.reportPath = out.file.hostPath;
  out.fileColumn = 0;
  out.fileInUtf8 = utf8;
}

void CloseReportFile(ReportOutput& out) {
  if (dos::IsOpen(out.file)) dos::Close(out.file);
  out.fileColumn = 0;
}

void Write(ReportOutput& out, unsigned to, std::string_view text) {
  if ((to & kToScreen) != 0) {
    if (out.pager.active) {
      con::PagerWrite(out.pager, text);
    } else {
      con::Write(text);
    }
  }
  if (ToFile(out, to)) {
    if (out.fileInUtf8) {
      dos::Write(out.file, dos::Cp866ToUtf8(text));
    } else {
      dos::Write(out.file, text);
    }
    out.fileColumn += static_cast<int>(text.size());
  }
  if (ToPrinter(out, to)) prn::Write(text);
}

void EndLine(ReportOutput& out, unsigned to) {
  if ((to & kToScreen) != 0) {
    if (out.pager.active) {
      con::PagerEndLine(out.pager);
    } else {
      con::EndLine();
    }
  }
  if (ToFile(out, to)) {
    dos::WriteLine(out.file);
    out.fileColumn = 0;
  }
  if (ToPrinter(out, to)) prn::EndLine();
}

void MoveToColumn(ReportOutput& out, unsigned to, int column) {
  if ((to & kToScreen) != 0) {
    if (out.pager.active) {
      con::PagerMoveToColumn(out.pager, column);
    } else {
      con::MoveToColumn(column);
    }
  }
  if (ToPrinter(out, to)) prn::MoveToColumn(column);
}

void NextFileZone(ReportOutput& out) {
  const int blanks = kPrintZoneWidth - out.fileColumn % kPrintZoneWidth;
  Write(out, kToFile, std::string(static_cast<std::size_t>(blanks), ' '));
}

}  // namespace forecast
