// The window back-end: the 640x480 picture in a resizable window, scaled to fit
// with its aspect ratio kept and crisp pixels; keys and delays keep the window
// responsive. Closing the window ends the program.
#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen/draw_internal.h"
#include "platform/screen/keymap.h"
#include "platform/screen/sdl_internal.h"

namespace gfx {
namespace {

constexpr Uint32 kIdlePresentMs = 30;  // refresh while polled by KeyPressed
constexpr Uint32 kWaitSliceMs = 100;

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Uint32 lastPresent = 0;
  bool atExitRegistered = false;
  std::vector<std::uint32_t> rgb = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
};

Window gWin;
std::deque<int> gKeys;

// The window is titled with the program's name.
const char* WindowTitle() {
  static const std::string title = [] {
    char path[512];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string("graphics");
    const std::string full(path, static_cast<std::size_t>(n));
    return full.substr(full.rfind('/') + 1);
  }();
  return title.c_str();
}

void DestroyWindow() {
  if (gWin.texture != nullptr) SDL_DestroyTexture(gWin.texture);
  if (gWin.renderer != nullptr) SDL_DestroyRenderer(gWin.renderer);
  if (gWin.window != nullptr) SDL_DestroyWindow(gWin.window);
  gWin.texture = nullptr;
  gWin.renderer = nullptr;
  gWin.window = nullptr;
}

// A run-time error ends the program through exit; the window goes with it.
void CloseAtExit() {
  if (gWin.window != nullptr) CloseGraph();
}

// Twice the picture size when that fits the display, else the picture size.
void DefaultWindowSize(int& width, int& height) {
  width = kScreenWidth;
  height = kScreenHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kScreenWidth &&
      usable.h >= 2 * kScreenHeight) {
    width *= 2;
    height *= 2;
  }
}

void RenderFrame() {
  const std::uint8_t* pixels = Framebuffer();
  std::uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = 0xFF000000u | PaletteRgb(i);
  for (std::size_t i = 0; i < gWin.rgb.size(); ++i) gWin.rgb[i] = palette[pixels[i] & 15];
  SDL_UpdateTexture(gWin.texture, nullptr, gWin.rgb.data(),
                    kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetRenderDrawColor(gWin.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gWin.renderer);
  SDL_RenderCopy(gWin.renderer, gWin.texture, nullptr, nullptr);
}

void HandleEvent(const SDL_Event& event) {
  std::vector<int> codes;
  switch (event.type) {
    case SDL_QUIT:
      CloseGraph();
      std::exit(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        Present();
      }
      break;
    case SDL_KEYDOWN:
      detail::KeyDownCodes(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod,
                           codes);
      break;
    case SDL_TEXTINPUT:
      detail::TextCodes(event.text.text, codes);
      break;
    default:
      break;
  }
  gKeys.insert(gKeys.end(), codes.begin(), codes.end());
}

void PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// Waits up to `ms` for events and handles them.
void WaitEvents(Uint32 ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) {
    HandleEvent(event);
    PollEvents();
  }
}

}  // namespace

int InitGraph() {
  if (gWin.window != nullptr) CloseGraph();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kGrNotDetected;
  // Without a display SDL falls back to drivers that show nothing; a program
  // waiting for keys in such a window could never be answered.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return kGrNotDetected;
  }
  int width = 0;
  int height = 0;
  DefaultWindowSize(width, height);
  gWin.window = SDL_CreateWindow(WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_RESIZABLE);
  if (gWin.window != nullptr) {
    gWin.renderer = SDL_CreateRenderer(gWin.window, -1, SDL_RENDERER_ACCELERATED);
    if (gWin.renderer == nullptr) {
      gWin.renderer = SDL_CreateRenderer(gWin.window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (gWin.renderer != nullptr) {
    SDL_RenderSetLogicalSize(gWin.renderer, kScreenWidth, kScreenHeight);
    gWin.texture = SDL_CreateTexture(gWin.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  }
  if (gWin.texture == nullptr) {
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return kGrNotDetected;
  }
  if (!gWin.atExitRegistered) {
    std::atexit(CloseAtExit);
    gWin.atExitRegistered = true;
  }
  gKeys.clear();
  SDL_StartTextInput();
  detail::ResetGraphics();
  detail::SetActive(true);
  Present();
  return kGrOk;
}

void CloseGraph() {
  detail::SetActive(false);
  if (gWin.window == nullptr) return;
  SDL_StopTextInput();
  DestroyWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  gKeys.clear();
}

void Present() {
  if (gWin.renderer == nullptr) return;
  RenderFrame();
  SDL_RenderPresent(gWin.renderer);
  gWin.lastPresent = SDL_GetTicks();
}

void Delay(int milliseconds) {
  if (milliseconds <= 0) return;
  if (gWin.window == nullptr) {
    usleep(static_cast<useconds_t>(milliseconds) * 1000u);
    return;
  }
  Present();
  const Uint32 start = SDL_GetTicks();
  const auto total = static_cast<Uint32>(milliseconds);
  for (Uint32 elapsed = 0; elapsed < total; elapsed = SDL_GetTicks() - start) {
    WaitEvents(total - elapsed);
  }
}

void detail::ResizeWindow(int width, int height) {
  if (gWin.window == nullptr) return;
  SDL_SetWindowSize(gWin.window, width, height);
  Delay(200);  // lets the window system apply it
}

bool detail::SaveWindowPicture(const std::string& path) {
  if (gWin.renderer == nullptr) return false;
  RenderFrame();
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(gWin.renderer, &width, &height) != 0) return false;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  // Reading back ignores the logical size, so read the whole output.
  SDL_RenderSetLogicalSize(gWin.renderer, 0, 0);
  const int read =
      SDL_RenderReadPixels(gWin.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3);
  SDL_RenderSetLogicalSize(gWin.renderer, kScreenWidth, kScreenHeight);
  SDL_RenderPresent(gWin.renderer);
  if (read != 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
}

}  // namespace gfx

namespace kbd {

// Without a window (graphics not started) keys come from standard input; its end
// reads as Esc so that no program waits on a closed input.
int ReadKey() {
  if (!gfx::gKeys.empty()) {
    const int code = gfx::gKeys.front();
    gfx::gKeys.pop_front();
    return code;
  }
  if (gfx::gWin.window == nullptr) {
    const int c = std::getchar();
    return c == EOF ? kEsc : c;
  }
  gfx::Present();
  while (gfx::gKeys.empty()) gfx::WaitEvents(gfx::kWaitSliceMs);
  const int code = gfx::gKeys.front();
  gfx::gKeys.pop_front();
  return code;
}

bool KeyPressed() {
  if (!gfx::gKeys.empty()) return true;
  if (gfx::gWin.window == nullptr) return false;
  gfx::PollEvents();
  if (SDL_GetTicks() - gfx::gWin.lastPresent >= gfx::kIdlePresentMs) gfx::Present();
  return !gfx::gKeys.empty();
}

}  // namespace kbd
