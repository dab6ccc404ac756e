// The text console of the forecast program: an 80-column text screen written line by
// line in 16 text-mode colours. Texts are CP866. The back-end is chosen at link
// time: console_terminal (the Linux terminal, with the keys of kbd::ReadKey) or
// console_capture (a recorded screen for tests, keys from keyboard_script.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace con {

// The text-mode colours.
enum Color : int {
  kBlack = 0,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGray,
  kDarkGray,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Clears the screen in the current background colour; the cursor goes to the top.
void ClearScreen();
// Moves to a column (from 1) of the current line.
void MoveToColumn(int column);
// Writes text at the cursor without a line end; code 13 moves to column 1, and
// every other code but tab and line feed is a character of the screen (code 8, a
// backspace in a chart name, too: the cursor goes back by CursorBack).
void Write(std::string_view cp866);
// Ends the line: the cursor goes to column 1 of the next line.
void EndLine();
void SetColors(int foreground, int background);
// Moves the cursor `count` characters back along the text just written, to the row
// above when it passes a row's start (a line longer than the screen is wide).
void CursorBack(std::size_t count);

// From now on a typed character that code page 866 lacks arrives as 0,
// kbd::kOutsideCodePage and its code point, instead of being dropped; for a program
// that refuses such characters rather than losing them.
void MarkCharactersOutsideCodePage(bool on);

// True once the keys have run out for good (a closed terminal, the end of a pipe or
// file): from then on every key reads as Esc, which leaves every menu but not a line
// being typed.
bool InputEnded();

// Where the keys come from and where the screen goes: true for a terminal, false for
// a pipe or a file (the capture back-end: as its test sets, else false).
bool KeysFromTerminal();
bool ScreenOnTerminal();

struct ScreenSize {
  int rows = kScreenRows;
  int columns = kScreenColumns;
};
// The terminal's size as it is now (it follows a resized window); 25 x 80 when the
// screen is no terminal or does not tell.
ScreenSize TerminalSize();

// Line input with echo (the same on every back-end, built on kbd::ReadKey and the
// operations above): Backspace and Left arrow erase the last character, Esc erases
// every typed character, Enter ends the line and writes a line end. At most
// `maxLength` characters are accepted; other control and extended keys are ignored.
// When the input ends the line ends too, with what was typed (see InputEnded).
std::string ReadLine(std::size_t maxLength = 255);

}  // namespace con
