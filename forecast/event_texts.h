// The forecast texts of an event, copied from HH\h….TXT (ordinary forecast) or
// HHB\h….TXT (business forecast).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forecast/report.h"
#include "forecast/report_output.h"
#include "forecast/request.h"
#include "formats/input_files.h"
#include "formats/text_files.h"

namespace forecast {

// Writes the prefix (mark, date) and one line per text file of the event to the
// screen, the report file and, when printing, the printer. The text files are read
// through `texts`, once per run each. A text file that does not exist (nor its
// directory) is passed over as if the event did not name it; its name (directory
// included) is added to `missing` unless already there.
void WriteEventTexts(ReportOutput& out, const AspectEvent& event, std::string_view mark,
                     std::string_view dateText, const ForecastRequest& request, const NphTable& nph,
                     TextFiles& texts, std::vector<std::string>& missing);

}  // namespace forecast
