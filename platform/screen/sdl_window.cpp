// The window back-end: the 640x480 picture in a resizable window of at least that
// size, drawn straight into the window's own surface, enlarged by the largest whole
// factor that fits and centred on black; keys and delays keep the window
// responsive. Closing the window ends the program.
#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen/draw_internal.h"
#include "platform/screen/keymap.h"
#include "platform/screen/sdl_internal.h"
#include "platform/screen/window_fit.h"

namespace gfx {
namespace {

constexpr Uint32 kIdlePresentMs = 30;  // refresh while polled by KeyPressed
constexpr Uint32 kWaitSliceMs = 100;

struct Window {
  SDL_Window* window = nullptr;
  Uint32 lastPresent = 0;
  bool atExitRegistered = false;
  std::vector<std::uint8_t> row;  // one enlarged picture row in the surface's format
};

Window gWin;
std::deque<int> gKeys;

// The window is titled with the program's name, unless the program gave a title.
const char* TitleOfWindow() {
  if (!WindowTitle().empty()) return WindowTitle().c_str();
  static const std::string programName = [] {
    char path[512];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string("graphics");
    const std::string full(path, static_cast<std::size_t>(n));
    return full.substr(full.rfind('/') + 1);
  }();
  return programName.c_str();
}

void DestroyWindow() {
  if (gWin.window != nullptr) SDL_DestroyWindow(gWin.window);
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

// Stores one pixel value of `bytes` bytes (1 to 4) in the surface's byte order.
void StorePixel(std::uint8_t* at, Uint32 value, int bytes) {
  if (bytes == 4) {
    std::memcpy(at, &value, 4);
  } else if (bytes == 2) {
    const auto v16 = static_cast<Uint16>(value);
    std::memcpy(at, &v16, 2);
  } else if (bytes == 1) {
    *at = static_cast<std::uint8_t>(value);
  } else {
    const std::uint8_t* v = reinterpret_cast<const std::uint8_t*>(&value);
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN) v += 1;
    std::memcpy(at, v, 3);
  }
}

// Draws the framebuffer into the window surface, enlarged by a whole factor and
// centred; false when the window has no surface.
bool RenderFrame() {
  SDL_Surface* surface = SDL_GetWindowSurface(gWin.window);
  if (surface == nullptr) return false;
  const detail::PictureFit fit = detail::FitPicture(surface->w, surface->h);
  Uint32 palette[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = PaletteRgb(i);
    palette[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                            static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (fit.x > 0 || fit.y > 0 || surface->w > fit.scale * kScreenWidth ||
      surface->h > fit.scale * kScreenHeight) {
    SDL_FillRect(surface, nullptr, black);
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int bytes = surface->format->BytesPerPixel;
  const int width = std::min(surface->w - fit.x, fit.scale * kScreenWidth);
  const int height = std::min(surface->h - fit.y, fit.scale * kScreenHeight);
  gWin.row.resize(static_cast<std::size_t>(width) * bytes);
  const std::uint8_t* pixels = Framebuffer();
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height; y += fit.scale) {
    const std::uint8_t* source = pixels + (y / fit.scale) * kScreenWidth;
    for (int x = 0; x < width; ++x) {
      StorePixel(&gWin.row[static_cast<std::size_t>(x) * bytes],
                 palette[source[x / fit.scale] & 15], bytes);
    }
    for (int copy = 0; copy < fit.scale && y + copy < height; ++copy) {
      std::uint8_t* target = base + static_cast<std::ptrdiff_t>(fit.y + y + copy) * surface->pitch +
                             static_cast<std::ptrdiff_t>(fit.x) * bytes;
      std::memcpy(target, gWin.row.data(), gWin.row.size());
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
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
// Polls in short sleeps rather than through SDL_WaitEventTimeout: that wakes itself
// with a message to the window over a second display connection, which can reach
// the display after the window is gone (at Esc, say), and the display's error then
// ends the program with status 1.
void WaitEvents(Uint32 ms) {
  constexpr Uint32 kPollSliceMs = 5;
  const Uint32 start = SDL_GetTicks();
  SDL_Event event;
  for (;;) {
    if (SDL_PollEvent(&event) != 0) {
      HandleEvent(event);
      PollEvents();
      return;
    }
    const Uint32 elapsed = SDL_GetTicks() - start;
    if (elapsed >= ms) return;
    SDL_Delay(std::min(kPollSliceMs, ms - elapsed));
  }
}

}  // namespace

int InitGraph() {
  if (gWin.window != nullptr) CloseGraph();
  // The picture is a small palette image: SDL's plain window surface shows it
  // without a renderer, which would start a whole 3D driver for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  gWin.window = SDL_CreateWindow(TitleOfWindow(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_RESIZABLE);
  if (gWin.window != nullptr) SDL_SetWindowMinimumSize(gWin.window, kScreenWidth, kScreenHeight);
  if (gWin.window == nullptr || SDL_GetWindowSurface(gWin.window) == nullptr) {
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
  if (gWin.window == nullptr) return;
  if (std::string_view(SDL_GetWindowTitle(gWin.window)) != TitleOfWindow()) {
    // The window system's library converts a new title by the C library's character
    // type, which stays "C" in a program that sets no locale: UTF-8 for the call.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_SetWindowTitle(gWin.window, TitleOfWindow());
    std::setlocale(LC_CTYPE, locale.c_str());
  }
  if (RenderFrame()) SDL_UpdateWindowSurface(gWin.window);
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
  if (gWin.window == nullptr || !RenderFrame()) return false;
  SDL_UpdateWindowSurface(gWin.window);
  SDL_Surface* surface = SDL_GetWindowSurface(gWin.window);
  if (surface == nullptr) return false;
  const int width = surface->w;
  const int height = surface->h;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < height; ++y) {
    const auto* line = static_cast<const std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      Uint32 value = 0;
      std::memcpy(&value, line + static_cast<std::ptrdiff_t>(x) * bytes,
                  static_cast<std::size_t>(bytes));
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      SDL_GetRGB(value, surface->format, &out[0], &out[1], &out[2]);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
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
