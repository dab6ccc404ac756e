/*
 * Turns CP866 text into UTF-8 for the terminal by converting each run of printable codes in one
 * piece and treating the control code that ends the run by itself: passed on, left out or drawn as
 * a glyph.
 */
#include "platform/console/terminal_text.h"

#include <array>

#include "platform/cp866.h"

namespace con {
namespace {

// The characters of the text screen for the codes 0 to 31 and 127.
constexpr std::array<std::string_view, 32> kControlGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};
constexpr std::string_view kDeleteGlyph = "⌂";

constexpr unsigned char kBell = 7;

bool PassesThrough(unsigned char code) {
  return code == 9 || code == 10 || code == 13;
}

}  // namespace

std::string TerminalText(std::string_view cp866) {
  std::string out;
  std::size_t run = 0;
  // Goes one step past the end so that the last run is converted too: for "ab" only the pass with
  // i == 2 sends the two letters.
  for (std::size_t i = 0; i <= cp866.size(); ++i) {
    if (i < cp866.size()) {
      const auto code = static_cast<unsigned char>(cp866[i]);
      if (code >= 0x20 && code != 0x7F) continue;
    }
    out += dos::Cp866ToUtf8(cp866.substr(run, i - run));
    if (i < cp866.size()) {
      const auto code = static_cast<unsigned char>(cp866[i]);
      if (code == 0x7F) {
        out += kDeleteGlyph;
      } else if (code == kBell) {
        // not sent
      } else if (PassesThrough(code)) {
        out += cp866[i];
      } else {
        out += kControlGlyphs[code];
      }
    }
    run = i + 1;
  }
  return out;
}

}  // namespace con
