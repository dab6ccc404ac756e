#include "chart/missing_chart.h"

#include <string>

#include "messages/chart.h"
#include "messages/command_line.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"

namespace chart {
namespace {

constexpr int kLineHeight = 16;

void CentredLine(int y, std::string_view text) {
  const int x = (gfx::GetMaxX() + 1 - 8 * static_cast<int>(text.size())) / 2;
  gfx::OutTextXY(x < 0 ? 0 : x, y, text);
}

// A framed box in the middle of the screen with the missing file and what to do.
void ShowMessageWindow(const std::string& missing) {
  if (gfx::InitGraph() != gfx::kGrOk) return;  // no window: standard error tells it
  gfx::ClearDevice();
  const int top = 180;
  gfx::SetColor(gfx::kLightRed);
  gfx::Rectangle(40, top - 20, gfx::GetMaxX() - 40, top + 5 * kLineHeight + 12);
  gfx::SetColor(gfx::kWhite);
  CentredLine(top, std::string(kNoChartFile) + missing);
  CentredLine(top + kLineHeight, kNoChartCast1);
  CentredLine(top + 2 * kLineHeight, kNoChartCast2);
  gfx::SetColor(gfx::kLightGray);
  CentredLine(top + 4 * kLineHeight, kNoChartKey);
  gfx::Present();
  if (kbd::ReadKey() == 0) kbd::ReadKey();
  gfx::CloseGraph();
}

}  // namespace

void EndIfChartMissing(bool window) {
  const std::string missing = dos::FirstMissingFile({"hsystem.dta", "org1.dta", "orgd.dta"});
  if (missing.empty()) return;
  if (window) ShowMessageWindow(missing);
  dos::MissingChartFileError(missing, dos::kCastChartFirst);
}

}  // namespace chart
