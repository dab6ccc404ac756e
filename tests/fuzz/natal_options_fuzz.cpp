// natal's option list end to end: each input is a command line, one argument a
// line. A path that would leave the working directory (absolute, or with "..") is
// replaced, so that a run may write only there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/natal_session.h"

namespace {

std::string Confined(std::string arg) {
  if (arg.find("..") != std::string::npos || arg.find('/') == 0 ||
      arg.find("=/") != std::string::npos || arg.find('~') == 0) {
    return "inside";
  }
  return arg;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterNatalWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"natal"};
  std::string arg;
  for (std::size_t i = 0; i <= size && args.size() < 40; ++i) {
    if (i == size || data[i] == '\n') {
      args.push_back(Confined(arg));
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  fuzz::RunNatalWith(std::move(args));
  fuzz::CheckNothingOutside();
  return 0;
}
