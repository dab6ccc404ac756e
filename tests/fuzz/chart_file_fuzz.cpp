// One data file of the chart program replaced by the input (FUZZ_FILE names it),
// then a whole session on it: start-up, chart passes, the settings screen, the
// local chart, a new place with its coordinates, the midheaven correction. Every
// input must load or end with the run-time error report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/fuzz/chart_session.h"

namespace {

void ScriptSession() {
  kbd::ScriptClear();
  kbd::ScriptText("U");  // settings screen: change table, move, switch, leave
  kbd::ScriptExtended(kbd::kPgUp);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kDel);
  kbd::ScriptKeys({kbd::kEsc});
  kbd::ScriptText("L");           // the local chart (residence, or the name box)
  kbd::ScriptText("LFUZZ\r");     // a new place: latitude and longitude asked
  kbd::ScriptText("12.3456.78");  // five characters each end the prompts
  kbd::ScriptText("N");           // back to the natal chart
  kbd::ScriptText("N123\r45");    // midheaven correction
  kbd::ScriptText("LFUZZ\r");     // the new place, found now
  kbd::ScriptKeys({kbd::kEsc});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetWorkDirectory({{FUZZ_FILE, std::string(reinterpret_cast<const char*>(data), size)}});
  const fuzz::UserFilesCheck files;
  ScriptSession();
  fuzz::RunChartSession();
  files.After();
  fuzz::CheckNothingOutside();
  return 0;
}
