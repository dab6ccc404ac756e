// Keys fed to natal's questions in the terminal (no option given): the kind of
// chart, the birth data, places from geo.dta and the atlas or by coordinates, the
// zone, the chart directory and the question before a chart is replaced.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/natal_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterNatalWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The chart directory typed at its question may be any directory below the
  // working one: '/' and a second '.' in a row, which could lead out of it, are
  // left out of the keys.
  std::vector<std::uint8_t> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '/' || (data[i] == '.' && !keys.empty() && keys.back() == '.')) continue;
    keys.push_back(data[i]);
  }
  fuzz::RunNatalWith({"natal"}, keys);
  fuzz::CheckNothingOutside();
  return 0;
}
