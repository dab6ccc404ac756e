// Build tool: turns a readable source of a program's texts into the header of its
// CP866 constants (and of its option table, when the source lists options).
//   make_messages <texts.tsv> <output.h> <namespace>
#include <cstdio>
#include <exception>

#include "data/tools/cp866_text.h"
#include "data/tools/messages_source.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_messages <texts.tsv> <output.h> <namespace>\n");
    return 2;
  }
  try {
    const auto source = datatools::ParseMessages(datatools::ReadFile(argv[1]));
    datatools::WriteFile(argv[2], datatools::MessagesHeader(source, argv[3], argv[1]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_messages: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
