// The letter keys of the chart program's commands: each answers to its Latin letter
// in both cases and to the Cyrillic letter on the same key of a Russian keyboard,
// capital and small (CP866 codes).
#pragma once

namespace chart {

struct LetterKey {
  int latinCapital;
  int latinSmall;
  int cyrillicCapital;
  int cyrillicSmall;
};

inline constexpr LetterKey kSettingsKey = {'U', 'u', 0x83, 0xA3};  // U u Г г
inline constexpr LetterKey kNatalKey = {'N', 'n', 0x92, 0xE2};     // N n Т т
inline constexpr LetterKey kLocalKey = {'L', 'l', 0x84, 0xA4};     // L l Д д
inline constexpr LetterKey kAspectsKey = {'A', 'a', 0x94, 0xE4};   // A a Ф ф

constexpr bool IsLetterKey(const LetterKey& letter, int key) {
  return key == letter.latinCapital || key == letter.latinSmall || key == letter.cyrillicCapital ||
         key == letter.cyrillicSmall;
}

}  // namespace chart
