// Opens the window, draws the test card and reports the keys typed, for checking
// the window back-end by hand.
//   gfx_window_check                 keys are printed until Esc
//   gfx_window_check --shot FILE [W H]  saves what the window shows (resized to
//                                       W x H first) and ends
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen/sdl_internal.h"
#include "platform/screen/tools/test_card.h"

int main(int argc, char** argv) {
  const int result = gfx::InitGraph();
  if (result != gfx::kGrOk) {
    std::printf("graphics failed: %d %s\n", result, gfx::GraphErrorMsg(result).c_str());
    gfx::CloseGraph();
    return 0;
  }
  gfx::testcard::DrawTestCard();
  if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--shot") == 0) {
    if (argc == 5) gfx::detail::ResizeWindow(std::atoi(argv[3]), std::atoi(argv[4]));
    gfx::Delay(300);
    const bool saved = gfx::detail::SaveWindowPicture(argv[2]);
    std::printf("window picture %s\n", saved ? "saved" : "not saved");
    gfx::CloseGraph();
    return saved ? 0 : 1;
  }
  for (;;) {
    const int code = kbd::ReadKey();
    std::printf("%d\n", code);
    std::fflush(stdout);
    if (code == kbd::kEsc) break;
  }
  gfx::CloseGraph();
  return 0;
}
