// Code page 866 <-> UTF-8, used only at the terminal and window boundary.
#pragma once

#include <string>
#include <string_view>

namespace dos {

std::string Cp866ToUtf8(std::string_view cp866);
// Characters with no CP866 code become '?'.
std::string Utf8ToCp866(std::string_view utf8);
char32_t Cp866ToUnicode(unsigned char code);
// Returns -1 when the character has no CP866 code.
int UnicodeToCp866(char32_t c);

}  // namespace dos
