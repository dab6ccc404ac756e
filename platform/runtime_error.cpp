#include "platform/runtime_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos_file.h"

namespace dos {

void RunError(int code, std::string_view place) {
  WriteStdoutLine("Runtime error " + std::to_string(code) + " at " + std::string(place));
  std::fflush(stdout);
  // std::exit, not _exit: the back-ends restore the terminal and close the window
  // in their atexit handlers.
  std::exit(code);
}

}  // namespace dos
