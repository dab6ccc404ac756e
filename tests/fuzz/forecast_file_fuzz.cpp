// One input file of the forecast program replaced by the input (FUZZ_FILE names
// it), then a report in every mode. Every input must load or end with the run-time
// error report (or "NHS>4"), in bounded time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/forecast_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetWorkDirectory({{FUZZ_FILE, std::string(reinterpret_cast<const char*>(data), size)}});
  kbd::ScriptClear();
  fuzz::ScriptEveryMode();
  fuzz::RunForecastSession();
  fuzz::CheckNothingOutside();
  return 0;
}
