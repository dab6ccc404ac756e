// Code page 866 <-> UTF-8, used only at the terminal and window boundary, and
// Cp866("...") to write readable CP866 literals in the sources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

std::string Cp866ToUtf8(std::string_view cp866);
// Characters with no CP866 code become '?'.
std::string Utf8ToCp866(std::string_view utf8);
char32_t Cp866ToUnicode(unsigned char code);
// Returns -1 when the character has no CP866 code.
int UnicodeToCp866(char32_t c);
// Decodes one UTF-8 sequence at `i` and moves past it; a malformed sequence gives
// U+FFFD and moves one byte on.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

// A CP866 text converted at compile time from a UTF-8 literal.
template <std::size_t N>
struct Cp866Text {
  char bytes[N]{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
};

// Accepts ASCII, the Russian letters (Ё, ё included) and °; anything else does
// not compile.
template <std::size_t N>
consteval Cp866Text<N> Cp866(const char (&utf8)[N]) {
  Cp866Text<N> out{};
  std::size_t i = 0;
  while (i + 1 < N && utf8[i] != '\0') {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    if (b0 < 0x80) {
      c = b0;
      i += 1;
    } else if ((b0 & 0xE0) == 0xC0) {
      c = (char32_t{b0 & 0x1Fu} << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      i += 2;
    } else {
      throw "only ASCII and Russian letters";
    }
    int code = -1;
    if (c < 0x80)
      code = static_cast<int>(c);
    else if (c >= 0x410 && c <= 0x43F)
      code = static_cast<int>(c - 0x410 + 0x80);
    else if (c >= 0x440 && c <= 0x44F)
      code = static_cast<int>(c - 0x440 + 0xE0);
    else if (c == 0x401)
      code = 0xF0;
    else if (c == 0x451)
      code = 0xF1;
    else if (c == 0xB0)
      code = 0xF8;
    if (code < 0) throw "character without a CP866 code";
    out.bytes[out.size++] = static_cast<char>(code);
  }
  return out;
}

}  // namespace dos
