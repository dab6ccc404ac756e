#include "forecast/event_texts.h"

#include <string>

#include "forecast/field_reader.h"
#include "forecast/report_format.h"
#include "forecast/tables.h"

namespace forecast {

void WriteEventTexts(ReportOutput& out, const AspectEvent& event, std::string_view mark,
                     std::string_view dateText, const ForecastRequest& request,
                     const NphTable& nph) {
  const std::string prefix = std::string(mark) + " " + std::string(dateText) + " ";
  Write(out, kToPrinter, "  ");
  Write(out, kToAll, prefix);

  const std::string directory = "HH" + request.kind + "\\";
  for (const std::string& name : EventTextNames(event, mark, nph)) {
    dos::TextFile texts;
    dos::OpenRead(texts, directory + name);
    while (!AtEnd(texts)) Write(out, kToAll, ReadTextField(texts) + ", ");
    dos::Close(texts);
    EndLine(out, kToAll);
  }
}

}  // namespace forecast
