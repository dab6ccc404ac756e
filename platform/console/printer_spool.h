// The print-queue printer's own setting: how long "lp" may take to accept a
// printout before it is ended and the printout counts as refused.
#pragma once

namespace prn {

inline constexpr int kSpoolTimeLimitMs = 30000;

void SetSpoolTimeLimit(int milliseconds);

}  // namespace prn
