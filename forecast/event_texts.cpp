#include "forecast/event_texts.h"

#include <algorithm>
#include <string>

#include "forecast/field_reader.h"
#include "forecast/file_table.h"
#include "forecast/report_format.h"
#include "forecast/tables.h"
#include "platform/console/console.h"
#include "platform/console/printer.h"

namespace forecast {

void WriteEventTexts(const AspectEvent& event, std::string_view mark, std::string_view dateText,
                     const ForecastRequest& request, const NphTable& nph,
                     std::vector<std::string>& missing) {
  const std::string prefix = std::string(mark) + " " + std::string(dateText) + " ";
  con::Write(prefix);
  FileWrite(kReportFileNumber, prefix);
  if (request.print) prn::Write("  " + prefix);

  const std::string directory = "HH" + request.kind + "\\";
  for (const std::string& name : EventTextNames(event, mark, nph)) {
    const std::string path = directory + name;
    if (!dos::Exists(path)) {
      if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
        missing.push_back(path);
      }
      continue;
    }
    dos::TextFile& texts = OpenInputFile(kAuxiliaryFileNumber, path);
    while (!NoFieldLeft(texts)) {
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
