/*
 * Erases the terminal and homes the cursor with escape codes, flushed at once.
 */
#include "platform/text_screen.h"

#include <unistd.h>

#include <cstdio>

namespace dos {

void ClearTextScreen() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}

}  // namespace dos
