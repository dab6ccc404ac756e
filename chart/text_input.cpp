// EditPlaceName: the one-line editor for a place name.
#include <algorithm>
#include <string>

#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

bool IsNameKey(int code) {
  return code == '-' || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         IsCyrillicLetter(code);
}

}  // namespace

bool ApplyPlaceKey(PlaceEdit& edit, int code, int scanCode) {
  std::string& text = edit.text;
  int& p = edit.cursor;
  const int length = static_cast<int>(text.size());
  if (code == 0) {
    switch (scanCode) {
      case kbd::kRight:
        p = std::min(p + 1, length);
        break;
      case kbd::kLeft:
        p = std::max(p - 1, 0);
        break;
      case kbd::kHome:
        p = 0;
        break;
      case kbd::kEnd:
        p = std::max(length - 1, 0);
        break;
      case kbd::kDel:
        if (p < length) {
          text.erase(static_cast<std::size_t>(p), 1);
          if (p == length - 1) p = std::max(p - 1, 0);
        }
        break;
      case kbd::kIns:
        // A full text takes no blank: inserting would push its last letter out.
        if (length < kPlaceNameLength) text.insert(static_cast<std::size_t>(p), 1, ' ');
        break;
      default:
        break;
    }
    return false;
  }
  if (code == kbd::kEnter) return true;
  if (code == kbd::kBackspace) {
    if (p > 0) text.erase(static_cast<std::size_t>(p - 1), 1);
    p = std::max(p - 1, 0);
    return false;
  }
  if (!IsNameKey(code)) return false;
  // Overwrite the character under the cursor, or append at the end while the text
  // has room; the cursor moves on.
  if (p < length) {
    text[static_cast<std::size_t>(p)] =
        static_cast<char>(dos::UpperCp866(static_cast<unsigned char>(code)));
  } else if (length < kPlaceNameLength) {
    text.push_back(static_cast<char>(dos::UpperCp866(static_cast<unsigned char>(code))));
  } else {
    return false;
  }
  p = std::min(p + 1, static_cast<int>(text.size()));
  return false;
}

void DrawPlaceBox(const ChartState& state, int x, int y, int x2, const PlaceEdit& edit) {
  // The box shows the cells that fit in it whole (15 in the prompt's box); a longer
  // name scrolls so that the cursor stays in view and nothing is drawn past the box.
  const int cells = std::max(1, (x2 - x - 14) / 11 + 1);
  const int first = std::max(0, edit.cursor - cells + 1);
  const int cursorX = x + 11 * (edit.cursor - first);
  gfx::SetFillStyle(gfx::kSolidFill, gfx::kCyan);
  gfx::Bar(x, y, x2, y + 12);
  gfx::SetFillStyle(gfx::kSolidFill, gfx::kBlack);
  gfx::Bar(cursorX + 5, y, cursorX + 14, y + 12);
  gfx::SetFillStyle(gfx::kSolidFill, gfx::kWhite);  // the library's default again
  gfx::SetColor(gfx::kWhite);
  const int shown = std::min(static_cast<int>(edit.text.size()), first + cells);
  for (int i = first; i < shown; ++i) {
    const int cx = x + 5 + 11 * (i - first);
    const int code = static_cast<unsigned char>(edit.text[static_cast<std::size_t>(i)]);
    if (code > 127) {
      PutGlyph(state.view.glyphs.rus, RusImageIndex(code), cx, y + 2);
    } else {
      gfx::OutTextXY(cx, y + 2, std::string_view(&edit.text[static_cast<std::size_t>(i)], 1));
    }
  }
}

void EditPlaceName(const ChartState& state, int x, int y, int x2, std::string& text) {
  PlaceEdit edit;
  gfx::SetFillStyle(gfx::kSolidFill, gfx::kBlack);
  gfx::Bar(x, y, x2, y + 15);
  DrawPlaceBox(state, x, y, x2, edit);
  while (true) {
    const int code = kbd::ReadKey();
    const int scanCode = code == 0 ? kbd::ReadKey() : 0;
    const bool done = ApplyPlaceKey(edit, code, scanCode);
    DrawPlaceBox(state, x, y, x2, edit);
    if (done) break;
  }
  text = edit.text;
}

}  // namespace chart
