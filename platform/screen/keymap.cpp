// Window keys to BIOS key codes.
#include "platform/screen/keymap.h"

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/keyboard.h"

namespace gfx::detail {
namespace {

struct ExtendedKey {
  SDL_Scancode scancode;
  int biosScan;
};

// Keys that arrive as 0 and the BIOS scan code (F1 to F10 are 59 to 68).
constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_UP, 72},     {SDL_SCANCODE_DOWN, 80},     {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},  {SDL_SCANCODE_HOME, 71},     {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_PAGEUP, 73}, {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83}, {SDL_SCANCODE_F1, 59},       {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},     {SDL_SCANCODE_F4, 62},       {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},     {SDL_SCANCODE_F7, 65},       {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},     {SDL_SCANCODE_F10, 68},      {SDL_SCANCODE_F11, 133},
    {SDL_SCANCODE_F12, 134},
};

// The keypad without Num Lock acts as the cursor keys; with Num Lock it types
// digits, which come as text.
constexpr ExtendedKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, 71},      {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75},      {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},      {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
};

}  // namespace

void KeyDownCodes(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers,
                  std::vector<int>& codes) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      codes.push_back(kbd::kEnter);
      return;
    case SDL_SCANCODE_ESCAPE:
      codes.push_back(kbd::kEsc);
      return;
    case SDL_SCANCODE_BACKSPACE:
      codes.push_back(kbd::kBackspace);
      return;
    case SDL_SCANCODE_TAB:
      if ((modifiers & KMOD_SHIFT) != 0) {
        codes.push_back(0);  // Shift+Tab is the extended key 15
        codes.push_back(15);
      } else {
        codes.push_back(kbd::kTab);
      }
      return;
    default:
      break;
  }
  for (const ExtendedKey& k : kExtendedKeys) {
    if (k.scancode == scancode) {
      codes.push_back(0);
      codes.push_back(k.biosScan);
      return;
    }
  }
  if ((modifiers & KMOD_NUM) == 0) {
    for (const ExtendedKey& k : kKeypadKeys) {
      if (k.scancode == scancode) {
        codes.push_back(0);
        codes.push_back(k.biosScan);
        return;
      }
    }
  }
  // Ctrl with a letter types the control code; the window sends no text for it.
  if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0 && key >= SDLK_a &&
      key <= SDLK_z) {
    codes.push_back(static_cast<int>(key - SDLK_a) + 1);
  }
}

void TextCodes(std::string_view utf8, std::vector<int>& codes) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    int length = 1;
    char32_t c = b0;
    if (b0 >= 0xF0) {
      length = 4;
      c = b0 & 0x07u;
    } else if (b0 >= 0xE0) {
      length = 3;
      c = b0 & 0x0Fu;
    } else if (b0 >= 0xC0) {
      length = 2;
      c = b0 & 0x1Fu;
    } else if (b0 >= 0x80) {
      ++i;  // a stray continuation byte
      continue;
    }
    if (i + static_cast<std::size_t>(length) > utf8.size()) return;
    for (int k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    }
    i += static_cast<std::size_t>(length);
    const int code = dos::UnicodeToCp866(c);
    if (code >= 0) codes.push_back(code);
  }
}

}  // namespace gfx::detail
