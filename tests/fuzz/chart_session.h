// A whole run of the chart program on the headless screen with scripted keys, and
// the check that the user's files it writes stay readable.
#pragma once

#include <memory>

#include "chart/chart_program.h"
#include "chart/geo_file.h"
#include "chart/settings.h"
#include "platform/keyboard_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

// The program from start-up to its end (or to the end of the scripted keys).
inline int RunChartSession() {
  auto state = std::make_unique<chart::ChartState>();
  return RunSession([&] { chart::RunChart(*state); });
}

// geo.dta and conf.dta as the program reads them: true when they read without error.
inline bool GeoReadable() {
  return RunSession([] { chart::FindGeoPlace("\x01 no such place"); }) == 0;
}
inline bool SettingsReadable() {
  chart::ChartSettings settings;
  return RunSession([&] { chart::LoadSettings(settings, "conf.dta"); }) == 0;
}

// What the program writes itself must read back: a place file or a settings file
// that was readable before the run is readable after it.
struct UserFilesCheck {
  bool geo = GeoReadable();
  bool settings = SettingsReadable();

  void After() const {
    if (geo && !GeoReadable()) Finding("geo.dta no longer readable after the run");
    if (settings && !SettingsReadable()) Finding("conf.dta no longer readable after the run");
  }
};

}  // namespace fuzz
