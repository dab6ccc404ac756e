// One line typed at a prompt, with echo. On a terminal the keys edit the line;
// keys that come from a pipe or a file keep the plain reading of con::ReadLine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace con {

enum class LineStatus {
  kEntered,     // Enter ended the line
  kBack,        // Esc on an empty line: the user goes back
  kInputEnded,  // the keys have run out; `text` holds what was typed
};

// Where a character that code page 866 lacks stands in a line's text (the keys
// bring such characters only where a program asked, MarkCharactersOutsideCodePage).
inline constexpr char kOutsideMark = '\x01';

struct LineEntry {
  std::string text;  // CP866
  LineStatus status = LineStatus::kEntered;
  std::vector<char32_t> outside;  // the characters at the marks of `text`, in order
};

enum class LineKeys {
  // Backspace and Left erase the last character, Esc erases the line, Enter ends it.
  kPlain,
  // Left and Right move the cursor, Home and End go to the ends, Backspace erases the
  // character before the cursor and Delete the one under it, typed characters are
  // inserted at the cursor; Esc erases a line that holds text and goes back from an
  // empty one. A line longer than the screen's row goes on on the next rows.
  kEditing,
};

// kEditing when the keys come from a terminal (KeysFromTerminal), else kPlain.
LineKeys LineKeysOfInput();

// Reads a line of at most `maxLength` characters; other control and extended keys
// are ignored. A line end is written when the line ends.
LineEntry EditLine(std::size_t maxLength, LineKeys keys);
inline LineEntry EditLine(std::size_t maxLength = 255) {
  return EditLine(maxLength, LineKeysOfInput());
}

}  // namespace con
