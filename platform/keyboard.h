// BIOS-style keyboard: a key arrives as its CP866 character code, an extended key
// as 0 followed (on the next call) by its scan code. The source of keys is chosen
// at link time: the graphics window, the terminal, or a test script.
#pragma once

namespace kbd {

// Scan codes of the extended keys the programs use.
// clang-format off
enum ScanCode : int {
  kF2 = 60, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
  kDown = 80, kIns = 82, kDel = 83, kF11 = 133,
  kF1 = 59, kF10 = 68, kPgDn = 81, kF12 = 134,  // F3..F9 are 61..67
  kShiftTab = 15,
  // A typed character that code page 866 lacks, where the program asked for them
  // (con::MarkCharactersOutsideCodePage): 0, this code, then the character's
  // Unicode code point.
  kOutsideCodePage = 254,
};
// clang-format on
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Waits for a key and returns its first code (or the pending scan code).
int ReadKey();
// True when a key is waiting.
bool KeyPressed();

}  // namespace kbd
