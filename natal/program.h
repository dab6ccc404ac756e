// The natal program: birth data from options (or prompts), the chart cast, its
// files written into the chart directory.
#pragma once

#include "natal/options.h"

namespace natal {

// Casts and writes; returns the exit status (0 done, 1 refused or failed).
int RunNatal(const NatalOptions& options);

// The program: the command line (dos::StartProgram, which also turns on the data
// places), then the questions when no option is given, else RunNatal.
int NatalMain(int argc, char** argv);

}  // namespace natal
