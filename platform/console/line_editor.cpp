#include "platform/console/line_editor.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/keyboard.h"

namespace con {
namespace {

struct Line {
  std::string text;
  std::size_t cursor = 0;  // characters before the cursor
  LineKeys keys = LineKeys::kPlain;
  std::vector<char32_t> outside;  // at the marks of `text`, in order
};

// The text as the screen shows it: a mark as ?.
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c == kOutsideMark) c = '?';
  }
  return shown;
}

// The number of marks before position `at` of the text: the index of the character
// a mark there stands for.
std::size_t MarksBefore(const Line& line, std::size_t at) {
  return static_cast<std::size_t>(std::count(
      line.text.begin(), line.text.begin() + static_cast<std::ptrdiff_t>(at), kOutsideMark));
}

// Takes the character at position `at` out of the list of those outside the code
// page, when it is one of them.
void ForgetOutside(Line& line, std::size_t at) {
  if (line.text[at] != kOutsideMark) return;
  line.outside.erase(line.outside.begin() + static_cast<std::ptrdiff_t>(MarksBefore(line, at)));
}

// The cursor goes back along what was written (across the start of a screen row
// too); a backspace written is a character of the text like any other.
void Back(const Line&, std::size_t count) {
  CursorBack(count);
}

// Writes the text from the cursor on, `blanks` blanks over what was there, and goes
// back to the cursor.
void RedrawTail(const Line& line, std::size_t blanks) {
  const std::string tail = Shown(line.text.substr(line.cursor)) + std::string(blanks, ' ');
  Write(tail);
  Back(line, tail.size());
}

void Insert(Line& line, char c, std::size_t maxLength) {
  if (line.text.size() >= maxLength) return;
  line.text.insert(line.cursor, 1, c);
  Write(Shown(std::string_view(&line.text[line.cursor], 1)));
  ++line.cursor;
  RedrawTail(line, 0);
}

// A character outside the code page: a mark in the text, the character aside.
void InsertOutside(Line& line, char32_t code, std::size_t maxLength) {
  if (line.text.size() >= maxLength) return;
  line.outside.insert(
      line.outside.begin() + static_cast<std::ptrdiff_t>(MarksBefore(line, line.cursor)), code);
  Insert(line, kOutsideMark, maxLength);
}

void EraseBefore(Line& line) {
  if (line.cursor == 0) return;
  --line.cursor;
  ForgetOutside(line, line.cursor);
  line.text.erase(line.cursor, 1);
  Back(line, 1);
  RedrawTail(line, 1);
}

void EraseAt(Line& line) {
  if (line.cursor >= line.text.size()) return;
  ForgetOutside(line, line.cursor);
  line.text.erase(line.cursor, 1);
  RedrawTail(line, 1);
}

void MoveTo(Line& line, std::size_t cursor) {
  if (cursor < line.cursor) {
    Back(line, line.cursor - cursor);
  } else if (cursor > line.cursor) {
    Write(Shown(std::string_view(line.text).substr(line.cursor, cursor - line.cursor)));
  }
  line.cursor = cursor;
}

void EraseAll(Line& line) {
  MoveTo(line, line.text.size());
  while (line.cursor > 0) EraseBefore(line);
}

void ExtendedKey(Line& line, int scan, LineKeys keys) {
  if (keys == LineKeys::kPlain) {
    if (scan == kbd::kLeft && !line.text.empty()) {
      MoveTo(line, line.text.size());
      EraseBefore(line);
    }
    return;
  }
  switch (scan) {
    case kbd::kLeft:
      if (line.cursor > 0) MoveTo(line, line.cursor - 1);
      break;
    case kbd::kRight:
      if (line.cursor < line.text.size()) MoveTo(line, line.cursor + 1);
      break;
    case kbd::kHome:
      MoveTo(line, 0);
      break;
    case kbd::kEnd:
      MoveTo(line, line.text.size());
      break;
    case kbd::kDel:
      EraseAt(line);
      break;
    default:
      break;
  }
}

LineEntry Ended(Line& line, LineStatus status) {
  EndLine();
  return LineEntry{std::move(line.text), status, std::move(line.outside)};
}

}  // namespace

LineKeys LineKeysOfInput() {
  return KeysFromTerminal() ? LineKeys::kEditing : LineKeys::kPlain;
}

LineEntry EditLine(std::size_t maxLength, LineKeys keys) {
  Line line;
  line.keys = keys;
  for (;;) {
    const int key = kbd::ReadKey();
    if (key == 0) {
      const int scan = kbd::ReadKey();
      if (scan == kbd::kOutsideCodePage) {
        InsertOutside(line, static_cast<char32_t>(kbd::ReadKey()), maxLength);
      } else {
        ExtendedKey(line, scan, keys);
      }
    } else if (key == kbd::kEnter) {
      return Ended(line, LineStatus::kEntered);
    } else if (key == kbd::kBackspace) {
      EraseBefore(line);
    } else if (key == kbd::kEsc && InputEnded()) {
      return Ended(line, LineStatus::kInputEnded);  // no key can end the line any more
    } else if (key == kbd::kEsc) {
      if (line.text.empty() && keys == LineKeys::kEditing) return Ended(line, LineStatus::kBack);
      EraseAll(line);
    } else if (key >= 32 && key <= 255) {
      Insert(line, static_cast<char>(key), maxLength);
    }
  }
}

}  // namespace con
