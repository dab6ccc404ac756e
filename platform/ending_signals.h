// The signals that end a program from outside (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
// held back while a few steps must not be torn apart: a signal that comes
// meanwhile is delivered when they are done.
#pragma once

#include <signal.h>

namespace dos {

struct HeldSignals {
  sigset_t previous{};
  bool held = false;

  HeldSignals() = default;
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals();
};

// Blocks the ending signals until ReleaseEndingSignals (or the record's end).
void HoldEndingSignals(HeldSignals& held);
// Restores the signal mask of before: a signal held back is delivered now.
void ReleaseEndingSignals(HeldSignals& held);

}  // namespace dos
