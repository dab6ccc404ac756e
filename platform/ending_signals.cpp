/*
 * Blocks the ending signals for the calling thread and restores its saved mask on release or
 * destruction.
 */
#include "platform/ending_signals.h"

#include <initializer_list>

namespace dos {

HeldSignals::~HeldSignals() {
  ReleaseEndingSignals(*this);
}

void HoldEndingSignals(HeldSignals& held) {
  // A repeated hold would save the already blocked mask as previous.
  if (held.held) return;
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, s);
  held.held = pthread_sigmask(SIG_BLOCK, &ending, &held.previous) == 0;
}

void ReleaseEndingSignals(HeldSignals& held) {
  if (!held.held) return;
  held.held = false;
  pthread_sigmask(SIG_SETMASK, &held.previous, nullptr);
}

}  // namespace dos
