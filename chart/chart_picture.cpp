/*
 * Writes the chart screen as a PNG, SVG or PDF. The F2 path works on the graphics already open and
 * reports through a note that the caller shows. The file and print paths each draw one off-screen
 * pass with vector recording on, write from it, then stop the recording and close graphics
 * themselves before they report an error and return an exit status.
 */
#include "chart/chart_picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/relation_screen.h"
#include "formats/chart_library.h"
#include "formats/glyph_files.h"
#include "messages/chart.h"
#include "platform/command_line.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/print_queue.h"
#include "platform/vector_picture.h"

namespace chart {
namespace {

// The note strip: below the prompt line, as wide as the bottom left corner outside
// the wheel's outer circle (and its labels) allows.
constexpr int kNoteY = 462;
constexpr int kNoteRight = 260;

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as a taken
// name.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Only the last two decimal digits are kept, with a leading zero: 7 gives "07", 12 gives "12".
std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

bool IsPictureKey(int key, int scanCode) {
  return key == 0 && scanCode == kbd::kF2;
}

// The name is cleaned while still in CP866 and only then converted. Day 5, month 3, year 1990 and
// number 2 put "-05031990-2.png" after it.
std::string PictureFileName(std::string_view chartName, const dos::Date& date, int number) {
  const std::string base = library::FileNameWord(chartName);
  std::string name = dos::Cp866ToUtf8(base) + "-" + TwoDigits(date.day) + TwoDigits(date.month) +
                     std::to_string(date.year);
  if (number > 1) name += "-" + std::to_string(number);
  return name + ".png";
}

std::string SaveScreenPicture(const ChartState& state, const dos::Date& date) {
  std::string name;
  for (int number = 1; number < 1000; ++number) {
    name = PictureFileName(state.chart.chartName, date, number);
    if (!Exists(name)) break;
  }
  // The loop ends on a free name or, with all 999 taken, on the last one tried; the second test
  // tells these apart, so an existing picture is not written over.
  if (Exists(name) || !gfx::WritePng(name)) return std::string(kPngNotSaved);
  return std::string(kPngSaved) + dos::Utf8ToCp866(name);
}

void ShowPictureNote(const ChartState& state, std::string_view note) {
  // A shorter note would otherwise leave the end of a longer one standing.
  ClearPictureNote();
  // Inside this viewport (0, 0) is the corner of the strip; the full screen is set again
  // afterwards because the other drawing uses screen coordinates.
  gfx::SetViewPort(0, kNoteY, kNoteRight, gfx::GetMaxY(), true);
  gfx::SetColor(gfx::kWhite);
  DrawMixedText(state, 0, 0, note);
  gfx::SetViewPort(0, 0, gfx::GetMaxX(), gfx::GetMaxY(), true);
}

void ClearPictureNote() {
  gfx::SetViewPort(0, kNoteY, kNoteRight, gfx::GetMaxY(), true);
  gfx::ClearViewPort();
  gfx::SetViewPort(0, 0, gfx::GetMaxX(), gfx::GetMaxY(), true);
}

void DrawFirstPassOffscreen(ChartState& state, bool hints, bool aspects) {
  LoadChartData(state);
  gfx::InitOffscreen();
  // Recording starts before the first drawing call, so that the vector pictures hold the whole
  // pass.
  gfx::StartVectorRecording();
  SetWheelCentre(state.view);
  LoadGlyphFiles(state.view.glyphs);
  DrawChartPass(state);
  DrawPrompt(state, hints);
  if (aspects) DrawAspectScreen(state, hints);
}

int WriteChartPicture(ChartState& state, const PictureRequest& request) {
  DrawFirstPassOffscreen(state, !request.printable, request.aspects);
  std::string failed;
  if (!request.pngPath.empty() &&
      !gfx::WriteScaledPng(request.pngPath, request.printable, request.scale)) {
    failed = request.pngPath;
  }
  if (!request.svgPath.empty() && !gfx::WriteSvg(request.svgPath, request.printable)) {
    failed = request.svgPath;
  }
  gfx::StopVectorRecording();
  gfx::CloseGraph();
  if (failed.empty()) return 0;
  dos::WriteProgramError("chart", std::string(kCannotWrite) + dos::Utf8ToCp866(failed));
  return 1;
}

int PrintChartPicture(ChartState& state, bool aspects) {
  // Tested before the chart is loaded and drawn, so a missing printer costs no work.
  if (!dos::PrintDestinationExists()) {
    dos::WriteProgramError("chart", kNoPrinter);
    return 1;
  }
  DrawFirstPassOffscreen(state, false, aspects);
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR counts only as an absolute path. mkstemps fills in the X's in place, and its 4 is the
  // length of ".pdf", which has to stay at the end.
  std::string path =
      std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/chart-print-XXXXXX.pdf";
  const int fd = mkstemps(path.data(), 4);
  bool sent = false;
  if (fd >= 0) {
    close(fd);
    if (gfx::WritePdf(path, true)) {
      std::vector<std::string> arguments = dos::PicturePrintOptions();
      arguments.insert(arguments.begin(), "-s");
      arguments.push_back(path);
      sent = dos::SendToPrintQueue(arguments, {});
    }
    // Removed whether or not the PDF was written and sent.
    unlink(path.c_str());
  }
  gfx::StopVectorRecording();
  gfx::CloseGraph();
  if (sent) return 0;
  dos::WriteProgramError("chart", kPrintRefused);
  return 1;
}

}  // namespace chart
