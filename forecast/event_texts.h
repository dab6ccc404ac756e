// The forecast texts of an event, copied from HH\h….TXT (ordinary forecast) or
// HHB\h….TXT (business forecast).
#pragma once

#include <string_view>

#include "forecast/input_files.h"
#include "forecast/report.h"
#include "forecast/report_output.h"
#include "forecast/request.h"

namespace forecast {

// Writes the prefix (mark, date) and one line per text file of the event to the
// screen, the report file and, when printing, the printer.
void WriteEventTexts(ReportOutput& out, const AspectEvent& event, std::string_view mark,
                     std::string_view dateText, const ForecastRequest& request,
                     const NphTable& nph);

}  // namespace forecast
