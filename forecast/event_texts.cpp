/*
 * Prints the mark and date of an event, then the fields of each text file that EventTextNames
 * gives for it, and gathers the paths that yield no fields in a list the caller owns.
 */
#include "forecast/event_texts.h"

#include <algorithm>
#include <string>

#include "forecast/report_format.h"
#include "forecast/tables.h"
#include "formats/text_files.h"

namespace forecast {

void WriteEventTexts(ReportOutput& out, const AspectEvent& event, std::string_view mark,
                     std::string_view dateText, const ForecastRequest& request, const NphTable& nph,
                     TextFiles& texts, std::vector<std::string>& missing) {
  const std::string prefix = std::string(mark) + " " + std::string(dateText) + " ";
  Write(out, kToPrinter, "  ");
  // No line end follows the prefix, so the first text found continues on its line.
  Write(out, kToAll, prefix);

  const std::string directory = "HH" + request.kind + "\\";
  for (const std::string& name : EventTextNames(event, mark, nph)) {
    const std::string path = directory + name;
    const std::vector<std::string>* fields = TextFileFields(texts, path);
    if (fields == nullptr) {
      if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
        missing.push_back(path);
      }
      continue;
    }
    // The last field gets its comma and blank too.
    for (const std::string& field : *fields) Write(out, kToAll, field + ", ");
    EndLine(out, kToAll);
  }
}

}  // namespace forecast
