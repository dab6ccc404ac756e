/*
 * Shows a scrolling list of library charts and opens the chosen one. ChooseChart alternates
 * drawing and key reading, while ApplyListKey changes only the cursor and reports whether to stay,
 * open or leave. RunChartFromLibrary starts the graphics and loads the glyphs before the list is
 * drawn, then moves into the chosen chart's directory, loads its data and hands over to the chart
 * passes.
 */
#include "chart/chart_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/settings_screen.h"
#include "formats/glyph_files.h"
#include "messages/chart.h"
#include "platform/command_line.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

constexpr int kListTop = 40;
constexpr int kRowHeight = 20;
constexpr int kHelpY = 462;
constexpr int kKindX = 530;

// At most `length` characters of a text, so the columns stay apart.
std::string Cut(const std::string& text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

// Moves the window by the least that shows the row: with ten rows visible and top 0, row 12 gives
// top 3.
void Scroll(ChartListCursor& cursor) {
  if (cursor.row < cursor.top) cursor.top = cursor.row;
  if (cursor.row >= cursor.top + kListRows) cursor.top = cursor.row - kListRows + 1;
}

}  // namespace

std::string_view ListKindText(library::ChartKind kind) {
  if (kind == library::ChartKind::kSolar) return kListSolarKind.view();
  if (kind == library::ChartKind::kLunar) return kListLunarKind.view();
  return kListNatalKind.view();
}

ListKeyResult ApplyListKey(ChartListCursor& cursor, int count, int key, int scanCode) {
  // With no charts only Esc has an effect, so Enter cannot open a row that does not exist.
  if (count <= 0) return key == kbd::kEsc ? ListKeyResult::kLeave : ListKeyResult::kStay;
  const int last = count - 1;
  if (key == kbd::kEsc) return ListKeyResult::kLeave;
  if (key == kbd::kEnter) {
    if (!cursor.typed.empty()) {
      // The digit branch below lets typed hold at most four digits, so the conversion stays in
      // range; with 30 charts, 31 is dropped and the list stays open.
      const int number = std::stoi(cursor.typed);
      cursor.typed.clear();
      if (number < 1 || number > count) return ListKeyResult::kStay;
      cursor.row = number - 1;
    }
    Scroll(cursor);
    return ListKeyResult::kOpen;
  }
  if (key >= '0' && key <= '9') {
    if (cursor.typed.size() < 4) cursor.typed += static_cast<char>(key);
    return ListKeyResult::kStay;
  }
  if (key == kbd::kBackspace) {
    if (!cursor.typed.empty()) cursor.typed.pop_back();
    return ListKeyResult::kStay;
  }
  if (key != 0) return ListKeyResult::kStay;
  // A key of 0 marks an extended key; any of them discards a half-typed number, while unused plain
  // keys leave it.
  cursor.typed.clear();
  switch (scanCode) {
    case kbd::kUp:
      cursor.row = cursor.row == 0 ? last : cursor.row - 1;
      break;
    case kbd::kDown:
      cursor.row = cursor.row == last ? 0 : cursor.row + 1;
      break;
    case kbd::kHome:
      cursor.row = 0;
      break;
    case kbd::kEnd:
      cursor.row = last;
      break;
    case kbd::kPgUp:
      // Paging stops at the ends of the list, where the arrow keys wrap round.
      cursor.row = std::max(0, cursor.row - kListRows);
      break;
    case kbd::kPgDn:
      cursor.row = std::min(last, cursor.row + kListRows);
      break;
    default:
      break;
  }
  Scroll(cursor);
  return ListKeyResult::kStay;
}

void DrawChartList(const ChartState& state, const std::vector<library::LibraryChart>& charts,
                   const ChartListCursor& cursor) {
  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state.view.glyphs, 0, 6, kListTitle);
  const int count = static_cast<int>(charts.size());
  for (int r = 0; r < kListRows && cursor.top + r < count; ++r) {
    const int index = cursor.top + r;
    const library::LibraryChart& c = charts[index];
    const int y = kListTop + kRowHeight * r;
    if (index == cursor.row) {
      gfx::SetFillStyle(gfx::kSolidFill, gfx::kBlue);
      // Drawn before the row's text, which it would otherwise cover; from y - 4 to y + 13 it fills
      // 18 of the row's 20 pixels.
      gfx::Bar(0, y - 4, gfx::kScreenWidth - 1, y + 13);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%3d.", index + 1);
    gfx::SetColor(gfx::kLightCyan);
    gfx::OutTextXY(0, y + 2, number);
    DrawMixedText(state, 40, y, Cut(c.name, 24));
    gfx::OutTextXY(290, y + 2, Cut(c.birthDate, 10));
    DrawMixedText(state, 380, y, Cut(c.place, 14));
    gfx::SetColor(gfx::kWhite);
    DrawMixedText(state, kKindX, y, ListKindText(c.kind));
  }
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state.view.glyphs, 0, kHelpY, kListHelp);
  if (!cursor.typed.empty()) gfx::OutTextXY(560, kHelpY, cursor.typed);
}

int ChooseChart(const ChartState& state, const std::vector<library::LibraryChart>& charts) {
  ChartListCursor cursor;
  const int count = static_cast<int>(charts.size());
  for (;;) {
    DrawChartList(state, charts, cursor);
    const int key = kbd::ReadKey();
    // A zero is followed by a second code for the same key press, which must be read now or it
    // would be taken for a new key.
    const int scan = key == 0 ? kbd::ReadKey() : 0;
    const ListKeyResult result = ApplyListKey(cursor, count, key, scan);
    if (result == ListKeyResult::kLeave) break;
    if (result == ListKeyResult::kOpen) {
      gfx::ClearDevice();
      return cursor.row;
    }
  }
  gfx::ClearDevice();
  return -1;
}

int RunChartFromLibrary(ChartState& state, const std::vector<library::LibraryChart>& charts) {
  gfx::SetWindowTitle(dos::Cp866ToUtf8(kListTitle));
  if (!StartGraphics()) return 1;
  SetWheelCentre(state.view);
  LoadGlyphFiles(state.view.glyphs);
  const int chosen = ChooseChart(state, charts);
  if (chosen < 0) {
    gfx::CloseGraph();
    return 0;
  }
  std::error_code ec;
  // The chart file readers open bare file names, so the working directory is what selects the
  // chart; with ec a failure comes back as a code instead of an exception.
  std::filesystem::current_path(charts[chosen].dir, ec);
  if (ec) {
    gfx::CloseGraph();
    dos::WriteProgramError(
        "chart", std::string(kCannotOpen) + dos::Utf8ToCp866(charts[chosen].dir.string()));
    return 1;
  }
  LoadChartData(state);
  gfx::SetWindowTitle(WindowTitleOf(state));
  return RunChartPasses(state);
}

}  // namespace chart
