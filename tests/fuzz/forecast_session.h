// A whole run of the forecast program on the captured console and printer with
// scripted keys.
#pragma once

#include "astro/swiss_ephemeris.h"
#include "forecast/program.h"
#include "platform/console/console_capture.h"
#include "platform/console/printer.h"
#include "platform/console/printer_capture.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

// Keys of one report in each mode: mode m chosen with the arrows (the transits, 5
// and 6, on the row below), the ordinary or the business forecast, viewing or
// printing, a typed date, page 1, page 2 and the next period's page 1, Esc back to
// the menu; Esc at the end.
inline void ScriptEveryMode() {
  for (int mode = 1; mode <= 6; ++mode) {
    if (mode >= 5) {
      kbd::ScriptExtended(kbd::kDown);
      kbd::ScriptExtended(kbd::kDown);
    }
    for (int step = mode >= 5 ? 5 : 1; step < mode; ++step) kbd::ScriptExtended(kbd::kRight);
    kbd::ScriptKeys({kbd::kEnter});
    kbd::ScriptKeys({mode % 2 == 1 ? kbd::kEnter : 'B'});
    kbd::ScriptKeys({mode >= 3 ? 'P' : kbd::kEnter});
    kbd::ScriptText("21.03.1995\r ");
    kbd::ScriptKeys({kbd::kEsc});
  }
  kbd::ScriptKeys({kbd::kEsc});
}

// The program from start-up to its end (or to the end of the scripted keys); the
// first `printerFailures` printouts fail (out of paper).
inline int RunForecastSession(int printerFailures = 0) {
  con::CaptureReset();
  prn::CaptureReset();
  if (printerFailures > 0) prn::CaptureFail(prn::kOutOfPaper, printerFailures);
  return RunSession([] {
    // The harness closes the files a run leaves open: the library's own, which it
    // keeps from call to call, are closed by the library first, even when the run
    // ends by an exception.
    struct CloseLibrary {
      ~CloseLibrary() { astro::CloseSwissEphemeris(); }
    } closeLibrary;
    forecast::RunForecastProgram();
  });
}

}  // namespace fuzz
