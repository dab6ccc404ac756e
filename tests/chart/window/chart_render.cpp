// The headless rendering of a chart session, the reference of the window test:
// runs the chart program in the current directory on the headless screen with the
// given keys and writes the screen, as it stands when the keys have run out, to a
// PNG file.
//   chart_render <out.png> [keys]
// Keys are typed characters; <Esc>, <Enter>, <PgUp>, <Down>, <Up>, <Del>, <Ins>,
// <Home>, <End>, <Left>, <Right> and <F2> stand for those keys.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "chart/chart_program.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"

namespace {

bool ScriptKeys(std::string_view keys) {
  const std::map<std::string_view, int> plain = {{"Esc", kbd::kEsc}, {"Enter", kbd::kEnter}};
  const std::map<std::string_view, int> extended = {
      {"PgUp", kbd::kPgUp},   {"Down", kbd::kDown}, {"Up", kbd::kUp},   {"Del", kbd::kDel},
      {"Ins", kbd::kIns},     {"Home", kbd::kHome}, {"End", kbd::kEnd}, {"Left", kbd::kLeft},
      {"Right", kbd::kRight}, {"F2", kbd::kF2}};
  while (!keys.empty()) {
    if (keys.front() == '<' && keys.find('>') != std::string_view::npos) {
      const std::string_view name = keys.substr(1, keys.find('>') - 1);
      keys.remove_prefix(name.size() + 2);
      if (plain.count(name) != 0) {
        kbd::ScriptKeys({plain.at(name)});
      } else if (extended.count(name) != 0) {
        kbd::ScriptExtended(extended.at(name));
      } else {
        std::fprintf(stderr, "unknown key <%.*s>\n", static_cast<int>(name.size()), name.data());
        return false;
      }
    } else {
      kbd::ScriptText(keys.substr(0, 1));
      keys.remove_prefix(1);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: chart_render <out.png> [keys]\n");
    return 2;
  }
  if (!ScriptKeys(argc == 3 ? argv[2] : "")) return 2;
  static chart::ChartState state;
  try {
    chart::RunChart(state);
    std::fprintf(stderr, "the program ended before the keys ran out\n");
    return 1;
  } catch (const kbd::ScriptExhausted&) {
  }
  if (!gfx::WritePng(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
