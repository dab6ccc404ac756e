/*
 * Ends the program when a chart file is absent, after an optional message window. The window opens
 * graphics, waits for one key and closes graphics again, so the error report is written after the
 * graphics screen is gone.
 */
#include "chart/missing_chart.h"

#include <filesystem>
#include <string>

#include "messages/chart.h"
#include "messages/command_line.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"

namespace chart {
namespace {

constexpr int kLineHeight = 16;
constexpr std::size_t kBoxColumns = 68;  // characters that fit inside the frame

// The current directory (CP866), its start left out when it is too long.
std::string DirectoryText() {
  std::error_code error;
  // The error_code form does not throw: on failure the path is empty and the line shows the label
  // alone. Converting to CP866 first makes one byte one character for the length check below.
  std::string path = dos::Utf8ToCp866(std::filesystem::current_path(error).string());
  const std::size_t room = kBoxColumns - std::string_view(kNoChartIn).size();
  // The dots take three places: with room for 50, a path of 60 characters keeps its last 47.
  if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
  return std::string(kNoChartIn) + path;
}

void CentredLine(int y, std::string_view text) {
  // A character is 8 pixels wide: on a 640-pixel screen 68 characters take 544, so x is 48, just
  // inside the frame at 40.
  const int x = (gfx::GetMaxX() + 1 - 8 * static_cast<int>(text.size())) / 2;
  gfx::OutTextXY(x < 0 ? 0 : x, y, text);
}

void ShowMessageWindow(const std::string& missing) {
  if (gfx::InitGraph() != gfx::kGrOk) return;  // no window: standard error tells it
  DrawMissingChartMessage(missing);
  gfx::Present();
  if (kbd::ReadKey() == 0) kbd::ReadKey();
  gfx::CloseGraph();
}

}  // namespace

void DrawMissingChartMessage(const std::string& missing) {
  gfx::ClearDevice();
  const int top = 180;
  gfx::SetColor(gfx::kLightRed);
  gfx::Rectangle(40, top - 20, gfx::GetMaxX() - 40, top + 7 * kLineHeight + 12);
  gfx::SetColor(gfx::kWhite);
  CentredLine(top, std::string(kNoChartFile) + missing);
  CentredLine(top + kLineHeight, DirectoryText());
  CentredLine(top + 3 * kLineHeight, kNoChartCast1);
  CentredLine(top + 4 * kLineHeight, kNoChartCast2);
  gfx::SetColor(gfx::kLightGray);
  CentredLine(top + 6 * kLineHeight, kNoChartKey);
}

void EndIfChartMissing(bool window) {
  const std::string missing = dos::FirstMissingFile({"hsystem.dta", "org1.dta", "orgd.dta"});
  if (missing.empty()) return;
  if (window) ShowMessageWindow(missing);
  dos::MissingChartFileError(missing, dos::kCastChartFirst);
}

}  // namespace chart
