// Keys of the window as BIOS key codes: typed text becomes CP866 codes, keys
// without text become control codes or 0 followed by the scan code.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

namespace gfx::detail {

// Appends the codes of a key press that brings no text (Enter, Esc, Backspace,
// Tab, Ctrl with a letter, the extended keys); keys that type text add nothing,
// their text comes through TextCodes.
void KeyDownCodes(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers,
                  std::vector<int>& codes);
// Appends the CP866 code of every character of UTF-8 text; characters without a
// CP866 code are dropped.
void TextCodes(std::string_view utf8, std::vector<int>& codes);

}  // namespace gfx::detail
