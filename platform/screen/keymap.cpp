// Window keys to BIOS key codes.
#include "platform/screen/keymap.h"

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/value_table.h"

namespace gfx::detail {
namespace {

using ExtendedKey = dos::Mapping<SDL_Scancode, int>;

// Keys that arrive as 0 and the BIOS scan code.
constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_UP, kbd::kUp},       {SDL_SCANCODE_DOWN, kbd::kDown},
    {SDL_SCANCODE_LEFT, kbd::kLeft},   {SDL_SCANCODE_RIGHT, kbd::kRight},
    {SDL_SCANCODE_HOME, kbd::kHome},   {SDL_SCANCODE_END, kbd::kEnd},
    {SDL_SCANCODE_PAGEUP, kbd::kPgUp}, {SDL_SCANCODE_PAGEDOWN, kbd::kPgDn},
    {SDL_SCANCODE_INSERT, kbd::kIns},  {SDL_SCANCODE_DELETE, kbd::kDel},
    {SDL_SCANCODE_F1, kbd::kF1},       {SDL_SCANCODE_F2, kbd::kF1 + 1},
    {SDL_SCANCODE_F3, kbd::kF1 + 2},   {SDL_SCANCODE_F4, kbd::kF1 + 3},
    {SDL_SCANCODE_F5, kbd::kF1 + 4},   {SDL_SCANCODE_F6, kbd::kF1 + 5},
    {SDL_SCANCODE_F7, kbd::kF1 + 6},   {SDL_SCANCODE_F8, kbd::kF1 + 7},
    {SDL_SCANCODE_F9, kbd::kF1 + 8},   {SDL_SCANCODE_F10, kbd::kF10},
    {SDL_SCANCODE_F11, kbd::kF11},     {SDL_SCANCODE_F12, kbd::kF12},
};

// The keypad without Num Lock acts as the cursor keys; with Num Lock it types
// digits, which come as text.
// clang-format off
constexpr ExtendedKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, kbd::kHome}, {SDL_SCANCODE_KP_8, kbd::kUp}, {SDL_SCANCODE_KP_9, kbd::kPgUp},
    {SDL_SCANCODE_KP_4, kbd::kLeft}, {SDL_SCANCODE_KP_6, kbd::kRight}, {SDL_SCANCODE_KP_1, kbd::kEnd},
    {SDL_SCANCODE_KP_2, kbd::kDown}, {SDL_SCANCODE_KP_3, kbd::kPgDn}, {SDL_SCANCODE_KP_0, kbd::kIns},
    {SDL_SCANCODE_KP_PERIOD, kbd::kDel},
};
// clang-format on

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
  int scan = dos::MappedValue(kExtendedKeys, scancode, 0);
  if (scan == 0 && (modifiers & KMOD_NUM) == 0) scan = dos::MappedValue(kKeypadKeys, scancode, 0);
  if (scan != 0) {
    codes.push_back(0);
    codes.push_back(scan);
    return;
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
    const dos::Utf8Sequence sequence = dos::DecodeUtf8At(utf8, i);
    if (sequence.length == 0) return;  // cut off
    i += sequence.length;
    if (!sequence.valid) continue;  // a stray byte
    const int code = dos::UnicodeToCp866(sequence.code);
    if (code >= 0) codes.push_back(code);
  }
}

}  // namespace gfx::detail
