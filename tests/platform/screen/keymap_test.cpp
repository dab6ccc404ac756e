// Window keys become BIOS key codes.
#include "platform/screen/keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx::detail::KeyDownCodes;
using gfx::detail::TextCodes;

TEST(KeymapTest, KeysWithoutTextGiveControlOrExtendedCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode key;
    Uint16 modifiers;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, {13}},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, {13}},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, {27}},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, {8}},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, {9}},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, {0, 15}},
      {SDL_SCANCODE_UP, SDLK_UP, 0, {0, 72}},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_SHIFT, {0, 80}},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, {0, 75}},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, {0, 77}},
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, {0, 71}},
      {SDL_SCANCODE_END, SDLK_END, 0, {0, 79}},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, {0, 73}},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, {0, 81}},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, {0, 82}},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, {0, 83}},
      {SDL_SCANCODE_F1, SDLK_F1, 0, {0, 59}},
      {SDL_SCANCODE_F2, SDLK_F2, 0, {0, 60}},
      {SDL_SCANCODE_F10, SDLK_F10, 0, {0, 68}},
      {SDL_SCANCODE_F11, SDLK_F11, 0, {0, 133}},
      {SDL_SCANCODE_F12, SDLK_F12, 0, {0, 134}},
      // The keypad: cursor keys without Num Lock, digits (as text) with it.
      {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, {0, 72}},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, 0, {0, 81}},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, {0, 83}},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, {}},
      // Keys that type text give nothing here; Ctrl with a letter is a control code.
      {SDL_SCANCODE_A, SDLK_a, 0, {}},
      {SDL_SCANCODE_L, SDLK_l, KMOD_SHIFT, {}},
      {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, {3}},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> codes;
    KeyDownCodes(c.scancode, c.key, c.modifiers, codes);
    EXPECT_EQ(codes, c.expected) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(KeymapTest, TypedTextBecomesCp866Codes) {
  std::vector<int> codes;
  // Latin L, Cyrillic Д and д, ё, №, then é (no CP866 code) and a stray byte.
  TextCodes("L\xD0\x94\xD0\xB4\xD1\x91\xE2\x84\x96\xC3\xA9\x80z", codes);
  EXPECT_EQ(codes, (std::vector<int>{'L', 0x84, 0xA4, 0xF1, 0xFC, 'z'}));
  codes.clear();
  TextCodes("\xD0", codes);  // cut short
  EXPECT_TRUE(codes.empty());
}

}  // namespace
