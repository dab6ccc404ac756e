// Key sequences fed to the chart program on the delivered data set. FUZZ_KEYS
// chooses where the keys go:
//   prompt      the program's prompt (every command)
//   midheaven   the midheaven entry (N in the natal chart first)
//   settings    the settings screen (U first)
//   place_name  the place-name box, then the coordinates of the typed place
//   coordinates the coordinate prompts of a new place, then the place again
// Each run must end normally, by the end of the keys or with the run-time error
// report, and leave geo.dta and conf.dta readable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/cast_houses.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "formats/geo_file.h"
#include "platform/keyboard_script.h"
#include "tests/fuzz/chart_session.h"

namespace {

constexpr std::string_view kMode = FUZZ_KEYS;

// Start-up and one chart pass, as the program does before its first key.
bool StartChart(chart::ChartState& state) {
  chart::LoadChartData(state);
  if (!chart::StartChartScreen(state)) return false;
  chart::DrawChartPass(state);
  return true;
}

void PlaceName(const std::uint8_t* data, std::size_t size) {
  auto state = std::make_unique<chart::ChartState>();
  fuzz::RunSession([&] {
    if (!StartChart(*state)) return;
    fuzz::ScriptBytes(data, size);
    std::string name;
    chart::EditPlaceName(*state, 0, 450, 170, name);
    if (name.size() > chart::kPlaceNameLength) fuzz::Finding("place name longer than the box");
    if (const auto cast =
            chart::CastHouses(*state, name, state->chart.timeZone, state->chart.chartTime)) {
      state->chart.localCusps = cast->cusps;
    }
  });
}

void Coordinates(const std::uint8_t* data, std::size_t size) {
  auto state = std::make_unique<chart::ChartState>();
  bool added = false;  // Esc at a coordinate cancels the place
  const int first = fuzz::RunSession([&] {
    if (!StartChart(*state)) return;
    fuzz::ScriptBytes(data, size);
    if (const auto cast =
            chart::CastHouses(*state, "FUZZ", state->chart.timeZone, state->chart.chartTime)) {
      state->chart.localCusps = cast->cusps;
      added = true;
    }
  });
  if (first != 0 || !added) return;
  // The place is in geo.dta now: casting for it again asks for nothing.
  kbd::ScriptClear();
  const int again = fuzz::RunSession([&] {
    if (const auto cast =
            chart::CastHouses(*state, "FUZZ", state->chart.timeZone, state->chart.chartTime)) {
      state->chart.localCusps = cast->cusps;
    } else {
      fuzz::Finding("a known place cancelled");
    }
  });
  if (again == -1) fuzz::Finding("the new place was asked for again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetWorkDirectory();
  const fuzz::UserFilesCheck files;
  kbd::ScriptClear();
  if (kMode == "place_name") {
    PlaceName(data, size);
  } else if (kMode == "coordinates") {
    Coordinates(data, size);
  } else {
    if (kMode == "midheaven") kbd::ScriptText("N");
    if (kMode == "settings") kbd::ScriptText("U");
    fuzz::ScriptBytes(data, size);
    fuzz::RunChartSession();
  }
  files.After();
  fuzz::CheckNothingOutside();
  return 0;
}
