// Code page 866: the standard table of the Russian DOS code page.
#include "platform/cp866.h"

#include <array>

namespace dos {
namespace {

// Codes 0x80..0xFF; codes below 0x80 are ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80..0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    // 0xA0..0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    // 0xB0..0xDF: shades, box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
    // 0xF0..0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ nbsp
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  //
};

}  // namespace

// The branches pick the shortest form: one byte up to 0x7F, two up to 0x7FF, three up to 0xFFFF,
// else four. The lead byte takes the top bits and each further byte six more: 0x0416 gives 0xC0 |
// 0x10 = 0xD0, then 0x80 | 0x16 = 0x96. The value is not checked, so the caller must pass a real
// code point.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const Utf8Sequence sequence = DecodeUtf8At(s, i);
  // A cut-off sequence has length 0; stepping by 1 instead keeps a loop such as the one in
  // Utf8ToCp866 from standing still.
  i += sequence.valid ? sequence.length : 1;
  return sequence.code;
}

char32_t Cp866ToUnicode(unsigned char code) {
  return code < 0x80 ? char32_t{code} : kUpperHalf[code - 0x80];
}

// Searches the table that Cp866ToUnicode indexes, so the two stay inverse: 0x0451 is found at k =
// 0x71 and gives 0xF1. U+FFFD is not in the table, so malformed input ends as -1.
int UnicodeToCp866(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
    if (kUpperHalf[k] == c) return static_cast<int>(k + 0x80);
  }
  return -1;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  // Enough for Cyrillic letters, two bytes each; box drawing takes three, and then the string
  // grows by itself.
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) AppendUtf8(out, Cp866ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string UpperCp866(std::string_view cp866) {
  std::string out(cp866);
  // One byte in, one byte out, so the length and column positions stay: 0xA6 becomes 0x86.
  for (char& c : out) c = static_cast<char>(UpperCp866(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  // Each pass takes at least one byte and adds exactly one, so the result never outgrows this.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = UnicodeToCp866(DecodeUtf8(utf8, i));
    out += static_cast<char>(code < 0 ? '?' : code);
  }
  return out;
}

}  // namespace dos
