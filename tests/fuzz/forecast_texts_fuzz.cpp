// A forecast text file replaced by the input (HH\h140.TXT, the texts of an aspect
// between cusps 1 and 4), then the texts of that event written to the captured
// screen, the report file and the printer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forecast/event_texts.h"
#include "forecast/report_output.h"
#include "forecast/tables.h"
#include "platform/console/console_capture.h"
#include "platform/console/printer.h"
#include "platform/console/printer_capture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetWorkDirectory(
      {{"HH/h140.TXT", std::string(reinterpret_cast<const char*>(data), size)}});
  con::CaptureReset();
  prn::CaptureReset();
  forecast::ForecastRequest request;
  request.print = true;
  const forecast::NphTable nph{};
  forecast::AspectEvent event;
  event.progressedPoint = 16;  // cusp 1
  event.natalPoint = 19;       // cusp 4
  event.angle = 90;
  fuzz::RunSession([&] {
    forecast::ReportOutput out;
    out.print = true;
    forecast::OpenReportFile(out, "REPORT.TXT", false);
    std::vector<std::string> missing;
    forecast::TextFiles texts;  // a new one each time: the file is read afresh
    forecast::WriteEventTexts(out, event, " +", "21.03.1995", request, nph, texts, missing);
    forecast::CloseReportFile(out);
    prn::SendPrintout();
  });
  fuzz::CheckNothingOutside();
  return 0;
}
