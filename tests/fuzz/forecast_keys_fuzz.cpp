// Key sequences fed to the forecast program's menus, date prompt, pauses and
// printer prompt on the delivered data set.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/forecast_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetWorkDirectory();
  kbd::ScriptClear();
  fuzz::ScriptBytes(data, size);
  // The first byte, when odd, makes the first printout fail (the printer prompt).
  fuzz::RunForecastSession(size > 0 && (data[0] & 1) != 0 ? 1 : 0);
  fuzz::CheckNothingOutside();
  return 0;
}
