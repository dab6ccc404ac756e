/*
 * Runs the chart program from the command line to the key loop. ChartMain picks one way: text, the
 * library list, a picture, a printout or the window. The window path loads the data, starts
 * graphics and then repeats a drawing pass and a prompt, where the result of a key decides between
 * a new pass, the same prompt and the end. The key handlers share one ChartState: they change its
 * cusp sets, mode and places, and the next pass draws from them. Data must be loaded before
 * graphics start, and the glyph files before anything is drawn.
 */
#include "chart/chart_program.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "astro/obliquity.h"
#include "chart/cast_houses.h"
#include "chart/chart_list.h"
#include "chart/chart_picture.h"
#include "chart/chart_screen.h"
#include "chart/chart_text.h"
#include "chart/glyph_draw.h"
#include "chart/missing_chart.h"
#include "chart/prompt_keys.h"
#include "chart/relation_screen.h"
#include "chart/settings_screen.h"
#include "formats/chart_files.h"
#include "formats/chart_journal.h"
#include "formats/chart_library.h"
#include "formats/data_files.h"
#include "formats/glyph_files.h"
#include "formats/settings_file.h"
#include "messages/chart.h"
#include "platform/command_line.h"
#include "platform/cp866.h"
#include "platform/directory_lock.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/system_date.h"
#include "platform/text_screen.h"
#include "platform/vector_picture.h"

namespace chart {
namespace {

constexpr dos::ProgramInfo kProgram = {"chart", kSummary};

constexpr int kPromptY = 450;
constexpr int kInputBoxRight = 170;
constexpr char kDegreeSign = '\xF8';  // CP866 248
// The hint of the aspect table, right of the settings hint and clear of the wheel.
constexpr int kAspectsHintX = 120;

// The local houses at `place` for the chart moment into `cusps`; false (and `cusps`
// as they were) when the user cancelled the coordinates of a new place.
bool CastForPlace(const ChartState& state, std::string_view place, CuspSet& cusps) {
  // The place is the only thing that differs from the chart's own moment: zone and time are those
  // now in the state, so a corrected chart time is used here too.
  const std::optional<HouseCast> cast =
      CastHouses(state, place, state.chart.timeZone, state.chart.chartTime);
  if (cast) cusps = cast->cusps;
  return cast.has_value();
}

// Clears the screen along with the result, since the caller draws the next pass straight over what
// is there.
KeyResult NewPass() {
  gfx::ClearDevice();
  return KeyResult::kNewPass;
}

// Back to the file's natal chart when the ascendant on screen is another one.
KeyResult AscendantTest(ChartState& state) {
  // Cusp 1 stands for the whole set: when it matches, nothing is copied and the screen is not
  // redrawn.
  if (state.view.currentCusps[1] == state.chart.fileNatalCusps[1]) return KeyResult::kSamePrompt;
  state.view.currentCusps = state.chart.fileNatalCusps;
  return NewPass();
}

// Reads up to `count` digits into `digits`, echoing digit k (from 1) at
// (x0 + 8k, 450). The first other key ends the entry and is discarded, an
// extended key with its scan code.
void ReadDigits(std::string& digits, int count, int x0) {
  for (int k = 1; k <= count; ++k) {
    const int key = kbd::ReadKey();
    // An extended key sends two codes; the second is taken here so that it is not read later as a
    // key of its own.
    if (key == 0) kbd::ReadKey();
    if (key < '0' || key > '9') return;
    digits += static_cast<char>(key);
    gfx::OutTextXY(x0 + 8 * k, kPromptY, digits.substr(digits.size() - 1));
  }
}

// Typed digits as a number; an empty text gives 0.
int DigitValue(const std::string& digits) {
  // Needs a text of digits only, which ReadDigits ensures: "27" goes 0, 2, 27.
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Undoes a midheaven correction: longitudes and natal cusps go back to the values read from the
// file, and the local houses of the residence, if there is one, are cast again.
KeyResult ResetToFile(ChartState& state) {
  for (int k = 0; k < kBodyCount; ++k) {
    state.chart.bodies[static_cast<std::size_t>(k)].longitude =
        state.chart.longitudeAsRead[static_cast<std::size_t>(k)];
  }
  state.chart.natalCusps = state.chart.fileNatalCusps;
  if (!state.chart.residencePlace.empty()) {
    // CastHouses gets the whole state, so the file's cusps are put in as the current set before
    // the cast.
    state.view.currentCusps = state.chart.fileNatalCusps;
    CastForPlace(state, state.chart.residencePlace, state.chart.localCusps);
    state.view.currentCusps = state.chart.localCusps;
  }
  // currentCusps may hold the local set by now; this test brings the natal one back and redraws if
  // the ascendants differ.
  return AscendantTest(state);
}

KeyResult MidheavenCorrection(ChartState& state) {
  gfx::OutTextXY(0, kPromptY, "MC=");
  // Each correction starts from the time as read, whatever an earlier one left in chartTime.
  // ResetToFile relies on this line too, as it does not restore the time itself.
  state.chart.chartTime = state.chart.chartTimeAsRead;
  double midheaven = 0;
  // Ending the entry without a degree digit is the way back to the chart of the file.
  if (!ReadMidheaven(midheaven)) return ResetToFile(state);

  // The typed midheaven reaches CastHouses through this element; no argument carries it.
  state.view.currentCusps[10] = midheaven;
  const std::optional<HouseCast> cast =
      CastHouses(state, {}, state.chart.timeZone, state.chart.chartTime);
  if (!cast) {  // the birth place's coordinates cancelled: the chart stays
    // Takes the typed midheaven out of the current set again; natalCusps has not been touched yet.
    state.view.currentCusps = state.chart.natalCusps;
    return NewPass();
  }
  // Must come before the local houses below, which are cast from the time and zone held in
  // state.chart.
  MoveChartToCast(state.chart, *cast);
  state.chart.natalCusps = cast->cusps;
  state.view.currentCusps = state.chart.natalCusps;
  if (!state.view.typedPlace.empty() || !state.chart.residencePlace.empty()) {
    // A place typed earlier wins over the residence. If its cast is cancelled, localCusps stays as
    // it was.
    if (state.view.typedPlace.empty()) state.view.typedPlace = state.chart.residencePlace;
    CastForPlace(state, state.view.typedPlace, state.chart.localCusps);
  }
  return NewPass();
}

// The first N in local mode only switches back to the natal chart; N pressed in natal mode asks
// for a midheaven.
KeyResult NatalKey(ChartState& state) {
  if (state.view.mode == ChartMode::kLocal) {
    state.view.mode = ChartMode::kNatal;
    return AscendantTest(state);
  }
  return MidheavenCorrection(state);
}

// With a local set at hand, the first L just shows it. L pressed again in local mode, or without
// such a set, opens the place editor.
KeyResult LocalKey(ChartState& state) {
  state.view.typedPlace.clear();
  if (state.view.mode == ChartMode::kLocal || !state.chart.localSetPresent) {
    EditPlaceName(state, 0, kPromptY, kInputBoxRight, state.view.typedPlace);
  }
  // Both values are kept before the fields change, so that a cancelled entry can put them back.
  const bool hadLocalSet = state.chart.localSetPresent;
  const std::string residence = state.chart.residencePlace;
  state.chart.localSetPresent = true;
  // The first place typed for a chart without a residence takes that role, and ResetToFile will
  // cast for it later.
  if (state.chart.residencePlace.empty()) state.chart.residencePlace = state.view.typedPlace;
  // No name means no new cast: in local mode the screen stays, from natal mode the stored local
  // cusps are shown.
  if (state.view.typedPlace.empty()) {
    if (state.view.mode == ChartMode::kLocal) return KeyResult::kSamePrompt;
    state.view.currentCusps = state.chart.localCusps;
    state.view.mode = ChartMode::kLocal;
    return NewPass();
  }
  if (!CastForPlace(state, state.view.typedPlace, state.chart.localCusps)) {
    // The new place cancelled at its coordinates: the screen as it was.
    state.chart.localSetPresent = hadLocalSet;
    state.chart.residencePlace = residence;
    state.view.typedPlace.clear();
    return NewPass();
  }
  state.view.currentCusps = state.chart.localCusps;
  state.view.mode = ChartMode::kLocal;
  return NewPass();
}

}  // namespace

bool IsSettingsKey(int key) {
  return IsLetterKey(kSettingsKey, key);
}
bool IsNatalKey(int key) {
  return IsLetterKey(kNatalKey, key);
}
bool IsLocalKey(int key) {
  return IsLetterKey(kLocalKey, key);
}

bool StartGraphics() {
  const int code = gfx::InitGraph();
  if (code == gfx::kGrOk) return true;
  // Written without a line end, so that the library's message follows on the same line.
  dos::WriteStdout(kGraphicsError.view());
  dos::WriteStdoutLine(gfx::GraphErrorMsg(code));
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset. The second hint names DISPLAY only, so a session with just
  // WAYLAND_DISPLAY set gets no hint.
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    dos::WriteStdoutLine(kNoDisplayHint.view());
  } else if (display != nullptr && *display != '\0') {
    dos::WriteStdoutLine(std::string(kDisplayHint.view()) + display);
  }
  gfx::CloseGraph();
  return false;
}

// Integer division: largest coordinates of 639 and 479 give the centre (374, 239).
void SetWheelCentre(ChartView& view) {
  view.centreX = gfx::GetMaxX() / 2 + 55;
  view.centreY = gfx::GetMaxY() / 2;
}

void LoadChartData(ChartState& state, bool clearTextScreen) {
  // No replacement of the chart files by natal meets the reading: an unfinished
  // one is finished (or rolled back) first.
  dos::DirectoryLock lock;
  // The lock object lives until the function returns, so it spans all the reads below.
  journal::OpenChartDirectoryOrEnd(lock, ".");
  ReadHouseSystem(state.chart);
  if (clearTextScreen) dos::ClearTextScreen();
  LoadSettings(state.settings, "conf.dta");
  InitSettingsRuntime(state.settings, state.runtime);
  ReadPersonFile(state.chart);
  ReadChartFile(state.chart);
  BeginChartView(state);
  // The obliquity depends on the chart's date, so the person and chart files have to be read
  // first.
  const ChartDate date = DateOfDateLine(state.chart.dateLine);
  state.chart.obliquity = astro::ChartObliquity(date.year, date.month, date.day);
  ReadOtherDataFiles(state.texts, state.runtime);
  // Comes after LoadSettings, because the table is built from the settings.
  BuildAspectTable(state);
}

std::string WindowTitleOf(const ChartState& state) {
  std::string_view kind = kNatalKind.view();
  if (state.chart.returnKind == 1) kind = kSolarKind.view();
  if (state.chart.returnKind == 2) kind = kLunarKind.view();
  std::string name = state.chart.chartName;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  // The name is trimmed on a copy; one made of blanks only leaves the kind alone as the title,
  // without the dash.
  if (name.empty()) return dos::Cp866ToUtf8(kind);
  return dos::Cp866ToUtf8(name) + " \u2014 " + dos::Cp866ToUtf8(kind);
}

bool StartChartScreen(ChartState& state) {
  gfx::SetWindowTitle(WindowTitleOf(state));
  if (!StartGraphics()) return false;
  SetWheelCentre(state.view);
  LoadGlyphFiles(state.view.glyphs);
  return true;
}

// The order matters: the point table is built first because the glyph step marks switched-off
// points in it, and the aspects come after that step has sorted and placed the bodies.
void DrawChartPass(ChartState& state) {
  BuildPointTable(state);
  DrawBodyTable(state);
  DrawCuspTables(state);
  // The mode decides which set the wheel shows, whatever a key handler left in currentCusps.
  state.view.currentCusps =
      state.view.mode == ChartMode::kNatal ? state.chart.natalCusps : state.chart.localCusps;
  DrawHeader(state);
  DrawWheel(state);
  PlaceAndDrawBodyGlyphs(state);
  DrawAspects(state);
  ++state.view.passCount;
}

void ClearInputBox() {
  gfx::SetViewPort(0, kPromptY, kInputBoxRight, gfx::GetMaxY(), true);
  gfx::ClearViewPort();
  // Back to the full screen, or later drawing would be shifted and clipped to the box.
  gfx::SetViewPort(0, 0, gfx::GetMaxX(), gfx::GetMaxY(), true);
}

void DrawPrompt(const ChartState& state, bool hints) {
  gfx::SetColor(gfx::kWhite);
  if (hints) {
    gfx::OutTextXY(0, 430, "U - HACTPO");
    // The word is put together from Latin letters of the same shape; Й has none, so it comes from
    // the glyph file, where Ж is image 8 and Й therefore 11.
    PutGlyph(state.view.glyphs.rus, 11, 80, 428);  // Й
    gfx::OutTextXY(90, 430, "KA");
    DrawMixedText(state, kAspectsHintX, 428, kAspectsHint);
  }
  // The box starts at y 450, so the hints at 428 to 430 survive the clearing.
  ClearInputBox();
  const char* label = state.view.mode == ChartMode::kNatal ? "Natal" : "Local";
  // A solar or lunar return overrides the mode's label.
  if (state.chart.returnKind == 1) label = "SOLAR";
  if (state.chart.returnKind == 2) label = "LUNAR";
  gfx::OutTextXY(state.view.centreX + 220, 20, label);
  if (hints) gfx::OutTextXY(0, kPromptY, "N - Natal   L - Lokal");
}

int ReadPromptKey(int* scanCode) {
  const int key = kbd::ReadKey();
  // The scan code is read even when the caller does not want it. Left in the queue, the 60 of F2
  // would come back as the character '<'.
  const int scan = key == 0 ? kbd::ReadKey() : 0;
  if (scanCode != nullptr) *scanCode = scan;
  return key;
}

KeyResult HandleChartKey(ChartState& state, int key) {
  if (key == kbd::kEsc || key == kbd::kEnter) return KeyResult::kEndProgram;
  if (IsSettingsKey(key)) {
    RunSettingsScreen(state);
    // The settings may have changed, and the aspect table is derived from them.
    BuildAspectTable(state);
    return KeyResult::kNewPass;
  }
  if (IsAspectsKey(key)) {
    RunAspectScreen(state);
    return KeyResult::kNewPass;
  }
  // Only from here on does a key use the input box: the midheaven and the place name are typed
  // where the key hints stood.
  ClearInputBox();
  if (IsNatalKey(key)) return NatalKey(state);
  if (IsLocalKey(key)) return LocalKey(state);
  // A key without a meaning still redraws the chart, which also brings back the hints just
  // cleared.
  return NewPass();
}

// Leaves midheaven alone when it returns false. Typing 123 and then 30 gives 123 + 30 / 60 =
// 123.5; minutes left empty count as 0.
bool ReadMidheaven(double& midheaven) {
  std::string digits;
  ReadDigits(digits, 3, 20);
  if (digits.empty()) return false;
  // The signs follow the typed digits.
  gfx::MoveTo(20 + 8 * (static_cast<int>(digits.size()) + 1), kPromptY);
  gfx::OutText(std::string(1, kDegreeSign));
  double degrees = DigitValue(digits);
  if (degrees >= 360) degrees -= 360;

  digits.clear();
  // Three degree digits stand at x 28, 36 and 44 and their sign at 52, so minutes starting at 63
  // stay clear of it.
  ReadDigits(digits, 2, 55);
  gfx::MoveTo(55 + 8 * (static_cast<int>(digits.size()) + 1), kPromptY);
  gfx::OutText("'");
  const double minutes = DigitValue(digits);
  midheaven = degrees + minutes / 60;
  return true;
}

int RunChart(ChartState& state) {
  // A file error ends the program here, before a window has been opened.
  LoadChartData(state);
  if (!StartChartScreen(state)) return 1;
  return RunChartPasses(state);
}

// The outer loop runs once per drawing of the chart, the inner one once per key for as long as the
// drawing stays valid.
int RunChartPasses(ChartState& state) {
  for (;;) {
    DrawChartPass(state);
    KeyResult result = KeyResult::kSamePrompt;
    std::string note;  // what F2 saved, shown below the prompt line
    while (result == KeyResult::kSamePrompt) {
      DrawPrompt(state);
      if (!note.empty()) ShowPictureNote(state, note);
      int scanCode = 0;
      const int key = ReadPromptKey(&scanCode);
      // The note goes before the key is acted on, so that a second F2 does not save the first
      // one's note in its picture.
      if (!note.empty()) ClearPictureNote();
      note.clear();
      if (IsPictureKey(key, scanCode)) {
        note = SaveScreenPicture(state, dos::Today());
        // The result is still kSamePrompt, so the loop goes round and shows the note under a fresh
        // prompt without redrawing the chart.
        continue;
      }
      result = HandleChartKey(state, key);
    }
    if (result == KeyResult::kEndProgram) break;
  }
  gfx::CloseGraph();
  return 0;
}

namespace {

// The picture options: false (with the message written) for a wrong combination.
bool ReadPictureRequest(const dos::CommandLine& line, PictureRequest& request) {
  request.pngPath = dos::OptionValue(line, "--png");
  request.svgPath = dos::OptionValue(line, "--svg");
  request.printable = dos::HasOption(line, "--light");
  request.aspects = dos::HasOption(line, "--aspects");
  request.print = dos::HasOption(line, "--print");
  const bool picture =
      dos::HasOption(line, "--png") || dos::HasOption(line, "--svg") || request.print;
  // A later test replaces the message of an earlier one, so just one message is written however
  // many options are wrong.
  std::string_view wrong;
  // The window has no light variant and no other first screen.
  if (request.printable && !picture) wrong = kLightAlone.view();
  if (request.aspects && !picture) wrong = kAspectsAlone.view();
  if (dos::HasOption(line, "--scale")) {
    const std::string scale = dos::OptionValue(line, "--scale");
    // At most two digits keep std::stoi within range. Other text gives 0, which the range test
    // below turns down: "3" is read as 3, "3x" as 0.
    const bool digits = !scale.empty() && scale.size() <= 2 &&
                        scale.find_first_not_of("0123456789") == std::string::npos;
    request.scale = digits ? std::stoi(scale) : 0;
    if (!dos::HasOption(line, "--png")) wrong = kScaleAlone.view();
    if (request.scale < 1 || request.scale > gfx::kLargestPngScale) wrong = kBadScale.view();
  }
  if (wrong.empty()) return true;
  dos::WriteProgramError(kProgram.name, wrong);
  return false;
}

}  // namespace

int ChartMain(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  // Any other status means that the program is to end here with it.
  if (status != dos::kRunProgram) return status;
  PictureRequest request;
  if (!ReadPictureRequest(line, request)) return dos::kUsageStatus;
  ChartState state;
  // Whether the directory holds a chart is seen after an unfinished replacement
  // of its files is finished.
  journal::FinishReplacementsIn(".");
  // Text output comes before the library and the graphics, so neither is touched.
  if (dos::HasOption(line, "--text")) return WriteChartText(state);
  const bool picture = request.Picture();
  // The list opens when asked for, or when the directory holds no chart and a window is wanted. A
  // picture request without --choose stays with the current directory.
  if (dos::HasOption(line, "--choose") || (!picture && !library::HoldsChart("."))) {
    const std::vector<library::LibraryChart> charts = library::ListCharts(library::LibraryDir());
    if (!charts.empty()) return RunChartFromLibrary(state, charts);
    // An empty library is an error only for --choose; otherwise the missing chart is dealt with
    // below.
    if (dos::HasOption(line, "--choose")) {
      dos::WriteProgramError(kProgram.name, std::string(kEmptyLibrary) +
                                                dos::Utf8ToCp866(library::LibraryDir().string()));
      return 1;
    }
  }
  // Without a chart the window says so (a picture to be written needs no window).
  EndIfChartMissing(!picture);
  if (!request.pngPath.empty() || !request.svgPath.empty()) {
    const int written = WriteChartPicture(state, request);
    // With --print as well, the picture goes to the queue once the files are written.
    if (written != 0 || !request.print) return written;
  }
  if (request.print) return PrintChartPicture(state, request.aspects);
  return RunChart(state);
}

}  // namespace chart
