// Solar and lunar returns of the natal chart in the current directory.
#pragma once

#include "natal/options.h"

namespace natal {

// Casts and writes the return that --solar or --lunar asks for; returns the exit
// status (0 done, kRefused).
int RunReturn(const NatalOptions& options);

}  // namespace natal
