/*
 * Checks the conversions between CP866 bytes, Unicode characters and UTF-8, along with
 * upper-casing and the compile-time literals. The written-out upper half fixes the mapping itself;
 * the round trip alone would also pass if both directions shared the same mistake.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Codes 0x80..0xFF of the standard table, as UTF-8.
const char kUpperHalfUtf8[] =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";

// Both ends are included. The counter is an int because an unsigned char could never exceed 255,
// and the loop up to 0xFF would not end.
std::string AllCodes(int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(c);
  return out;
}

TEST(Cp866, UpperHalfMatchesTheStandardTable) {
  EXPECT_EQ(dos::Cp866ToUtf8(AllCodes(0x80, 0xFF)), kUpperHalfUtf8);
  EXPECT_EQ(dos::Utf8ToCp866(kUpperHalfUtf8), AllCodes(0x80, 0xFF));
}

TEST(Cp866, EveryCodeRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    const char32_t c = dos::Cp866ToUnicode(static_cast<unsigned char>(code));
    EXPECT_EQ(dos::UnicodeToCp866(c), code) << code;
  }
  // The string begins with a NUL byte, so both conversions must go by length and not stop at a
  // zero.
  const std::string all = AllCodes(0, 255);
  EXPECT_EQ(dos::Utf8ToCp866(dos::Cp866ToUtf8(all)), all);
}

// No single offset turns small Cyrillic letters into capitals: а is 0xA0 and goes down 0x20 to
// 0x80, р is 0xE0 and goes down 0x50 to 0x90, and ё (0xF1) sits right after Ё (0xF0).
TEST(Cp866, UpperCaseOfLatinAndCyrillicLettersOnly) {
  const std::string small =
      dos::Utf8ToCp866("abcdefghijklmnopqrstuvwxyz абвгдежзийклмнопрстуфхцчшщъыьэюяёєїў 09-,░·");
  const std::string capital =
      dos::Utf8ToCp866("ABCDEFGHIJKLMNOPQRSTUVWXYZ АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЄЇЎ 09-,░·");
  EXPECT_EQ(dos::Cp866ToUtf8(dos::UpperCp866(small)), dos::Cp866ToUtf8(capital));
  EXPECT_EQ(dos::UpperCp866(capital), capital);
  // Every code that is not a small letter stays as it is.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    if (dos::UpperCp866(c) != c) {
      EXPECT_NE(small.find(static_cast<char>(c)), std::string::npos) << code;
    }
  }
}

TEST(Cp866, UnmappedCharactersBecomeQuestionMarks) {
  EXPECT_EQ(dos::UnicodeToCp866(U'€'), -1);
  // One question mark stands for a whole character, not for each of its bytes: three here, four in
  // the next case.
  EXPECT_EQ(dos::Utf8ToCp866("a€b"), "a?b");
  EXPECT_EQ(dos::Utf8ToCp866("x😀y"), "x?y");
  // Malformed UTF-8: a lone continuation byte, a cut sequence.
  EXPECT_EQ(dos::Utf8ToCp866("a\x80z"), "a?z");
  // 0xD0 announces a second byte that never comes; the decoder must stop at the end of the string.
  EXPECT_EQ(dos::Utf8ToCp866("a\xD0"), "a?");
}

TEST(Cp866, CompileTimeLiteralsAgreeWithTheTable) {
  // constexpr makes the compiler do this conversion, so it is compared with the one done at run
  // time.
  constexpr auto kLetters =
      dos::Cp866("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя°");
  EXPECT_EQ(kLetters.view(),
            dos::Utf8ToCp866("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэю"
                             "я°"));
  constexpr auto kName = dos::Cp866("ПЛАЦИДУС 12°");
  EXPECT_EQ(dos::Cp866ToUtf8(kName.view()), "ПЛАЦИДУС 12°");
}

}  // namespace
