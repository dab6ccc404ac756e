#include "forecast/event_texts.h"

#include <string>

#include "forecast/field_reader.h"
#include "forecast/file_table.h"
#include "forecast/report_format.h"
#include "forecast/tables.h"
#include "platform/console/console.h"
#include "platform/console/printer.h"

namespace forecast {

void WriteEventTexts(const AspectEvent& event, std::string_view mark, std::string_view dateText,
                     const ForecastRequest& request, const NphTable& nph) {
  const std::string prefix = std::string(mark) + " " + std::string(dateText) + " ";
  con::Write(prefix);
  FileWrite(kReportFileNumber, prefix);
  if (request.print) prn::Write("  " + prefix);

  const std::string directory = "HH" + request.kind + "\\";
  for (const std::string& name : EventTextNames(event, mark, nph)) {
    dos::TextFile& texts = OpenInputFile(kAuxiliaryFileNumber, directory + name);
    while (!AtEnd(texts)) {
      const std::string text = ReadTextField(texts) + ", ";
      con::Write(text);
      FileWrite(kReportFileNumber, text);
      if (request.print) prn::Write(text);
    }
    CloseFile(kAuxiliaryFileNumber);
    con::EndLine();
    FileEndLine(kReportFileNumber);
    if (request.print) prn::EndLine();
  }
}

}  // namespace forecast
