// Code page 866 <-> UTF-8, used only at the terminal and window boundary, and
// Cp866("...") to write readable CP866 literals in the sources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// An ASCII digit '0'..'9' (the same codes in CP866); takes a char or a key code.
constexpr bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// Upper case of a CP866 byte: Latin and Cyrillic letters, ё Є Ї Ў included; every
// other code unchanged.
constexpr unsigned char UpperCp866(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0xA0 + 0x80);  // а..п
  if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0xE0 + 0x90);  // р..я
  if (c >= 0xF0 && c <= 0xF7) return static_cast<unsigned char>(c & 0xFE);         // ё є ї ў
  return c;
}
// The text with every byte in upper case.
std::string UpperCp866(std::string_view cp866);

std::string Cp866ToUtf8(std::string_view cp866);
// Characters with no CP866 code become '?'.
std::string Utf8ToCp866(std::string_view utf8);
char32_t Cp866ToUnicode(unsigned char code);
// Returns -1 when the character has no CP866 code.
int UnicodeToCp866(char32_t c);
// One UTF-8 sequence at s[i] (i < s.size()). A well-formed sequence has a lead
// byte 0x00..0x7F or 0xC2..0xF4 and its continuation bytes; anything else is
// malformed and takes one byte. A sequence that s ends inside takes none, so that
// a reader of a byte stream can wait for the rest.
struct Utf8Sequence {
  char32_t code = 0xFFFD;  // U+FFFD when malformed or cut off
  std::size_t length = 0;  // bytes taken; 0 when cut off
  bool valid = false;
};

constexpr Utf8Sequence DecodeUtf8At(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t length = 0;
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07u;
  } else {
    return {0xFFFD, 1, false};
  }
  if (i + length > s.size()) return {0xFFFD, 0, false};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1, false};
    c = (c << 6) | (b & 0x3Fu);
  }
  return {c, length, true};
}

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t c);

// Decodes one UTF-8 sequence at `i` and moves past it; a malformed or cut-off
// sequence gives U+FFFD and moves one byte on.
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
    const Utf8Sequence sequence = DecodeUtf8At(std::string_view(utf8, N - 1), i);
    if (!sequence.valid) throw "malformed UTF-8";
    const char32_t c = sequence.code;
    i += sequence.length;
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
