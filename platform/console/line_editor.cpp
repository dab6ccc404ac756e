#include "platform/console/line_editor.h"

#include "platform/console/console.h"
#include "platform/keyboard.h"

namespace con {
namespace {

struct Line {
  std::string text;
  std::size_t cursor = 0;  // characters before the cursor
  LineKeys keys = LineKeys::kPlain;
};

// The plain keys move back by backspaces, as the line is only ever shortened at its
// end; the editor's cursor may go back across the start of a screen row.
void Back(const Line& line, std::size_t count) {
  if (line.keys == LineKeys::kPlain) {
    Write(std::string(count, '\b'));
  } else {
    CursorBack(count);
  }
}

// Writes the text from the cursor on, `blanks` blanks over what was there, and goes
// back to the cursor.
void RedrawTail(const Line& line, std::size_t blanks) {
  const std::string tail = line.text.substr(line.cursor) + std::string(blanks, ' ');
  Write(tail);
  Back(line, tail.size());
}

void Insert(Line& line, char c, std::size_t maxLength) {
  if (line.text.size() >= maxLength) return;
  line.text.insert(line.cursor, 1, c);
  Write(std::string_view(&line.text[line.cursor], 1));
  ++line.cursor;
  RedrawTail(line, 0);
}

void EraseBefore(Line& line) {
  if (line.cursor == 0) return;
  --line.cursor;
  line.text.erase(line.cursor, 1);
  Back(line, 1);
  RedrawTail(line, 1);
}

void EraseAt(Line& line) {
  if (line.cursor >= line.text.size()) return;
  line.text.erase(line.cursor, 1);
  RedrawTail(line, 1);
}

void MoveTo(Line& line, std::size_t cursor) {
  if (cursor < line.cursor) {
    Back(line, line.cursor - cursor);
  } else if (cursor > line.cursor) {
    Write(std::string_view(line.text).substr(line.cursor, cursor - line.cursor));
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
  return LineEntry{std::move(line.text), status};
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
      ExtendedKey(line, kbd::ReadKey(), keys);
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
