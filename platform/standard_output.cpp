// Standard output of the programs: CP866 inside, UTF-8 on the terminal.
#include <cstdio>

#include "platform/cp866.h"
#include "platform/dos_file.h"

namespace dos {

void WriteStdout(std::string_view cp866Text) {
  const std::string utf8 = Cp866ToUtf8(cp866Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void WriteStdoutLine(std::string_view cp866Text) {
  WriteStdout(cp866Text);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace dos
