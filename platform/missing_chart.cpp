// The missing chart file at a program's start: apart from RunError's unit, which
// the fuzz build replaces with its own.
#include "platform/dos_file.h"
#include "platform/runtime_error.h"

namespace dos {

std::string& RunErrorHint() {
  static auto* hint = new std::string;  // never destroyed: used at exit
  return *hint;
}

void MissingChartFileError(std::string_view place, std::string_view cp866Hint) {
  RunErrorHint() = std::string(cp866Hint);
  RunError(kFileNotFound, place);
}

std::string FirstMissingFile(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (!Exists(name)) return std::string(name);
  }
  return {};
}

}  // namespace dos
