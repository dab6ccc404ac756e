// The system's print queue, through its standard commands ("lpstat", "lp") run
// with fixed argument lists and no shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// True when the print system knows at least one destination. False when it knows
// none, cannot be reached, or is not installed at all.
bool PrintDestinationExists();

// Runs "lp" with `arguments`, `input` on its standard input; true when the queue
// accepted the job. A queue that does not answer within `timeLimitMs` counts as
// refusing it (the command is ended).
bool SendToPrintQueue(const std::vector<std::string>& arguments, std::string_view input,
                      int timeLimitMs = 30000);

// The lp options of a printout: A4 paper and, for text, the UTF-8 character set.
std::vector<std::string> TextPrintOptions();
std::vector<std::string> PicturePrintOptions();

}  // namespace dos
