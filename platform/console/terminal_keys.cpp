#include "platform/console/terminal_keys.h"

#include <string>

#include "platform/cp866.h"
#include "platform/keyboard.h"

namespace con {
namespace {

// Scan code of an escape sequence's final byte (cursor keys, Home, End, F1..F4), or 0.
int ScanOfLetter(char c) {
  switch (c) {
    case 'A':
      return kbd::kUp;
    case 'B':
      return kbd::kDown;
    case 'C':
      return kbd::kRight;
    case 'D':
      return kbd::kLeft;
    case 'H':
      return kbd::kHome;
    case 'F':
      return kbd::kEnd;
    case 'P':
      return kbd::kF1;
    case 'Q':
      return kbd::kF1 + 1;
    case 'R':
      return kbd::kF1 + 2;
    case 'S':
      return kbd::kF1 + 3;
    case 'Z':
      return kbd::kShiftTab;
    default:
      return 0;
  }
}

// Scan code of "ESC [ n ~", or 0.
int ScanOfNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return kbd::kHome;
    case 2:
      return kbd::kIns;
    case 3:
      return kbd::kDel;
    case 4:
    case 8:
      return kbd::kEnd;
    case 5:
      return kbd::kPgUp;
    case 6:
      return kbd::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kbd::kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return kbd::kF1 + 5 + (n - 17);
    case 23:
      return kbd::kF11;
    case 24:
      return kbd::kF12;
    default:
      return 0;
  }
}

void AddExtended(std::vector<int>& codes, int scan) {
  if (scan == 0) return;
  codes.push_back(0);
  codes.push_back(scan);
}

enum class Step { kDone, kIncomplete };

// Decodes one escape sequence at `i` (bytes[i] is Esc).
Step DecodeEscape(std::string_view bytes, std::size_t& i, bool final, std::vector<int>& codes) {
  const std::size_t n = bytes.size();
  if (i + 1 >= n) {
    if (!final) return Step::kIncomplete;
    codes.push_back(kbd::kEsc);
    ++i;
    return Step::kDone;
  }
  const char second = bytes[i + 1];
  if (second == 'O') {
    if (i + 2 >= n) {
      if (!final) return Step::kIncomplete;
      codes.push_back(kbd::kEsc);
      ++i;
      return Step::kDone;
    }
    const char c = bytes[i + 2];
    if (c == 'M') {
      codes.push_back(kbd::kEnter);
    } else {
      AddExtended(codes, ScanOfLetter(c));
    }
    i += 3;
    return Step::kDone;
  }
  if (second != '[') {
    codes.push_back(kbd::kEsc);  // Esc, or Alt with a key: the key follows on its own
    ++i;
    return Step::kDone;
  }
  // "ESC [ [ A".."E": F1..F5 of the Linux console.
  if (i + 2 < n && bytes[i + 2] == '[') {
    if (i + 3 >= n) {
      if (!final) return Step::kIncomplete;
      i = n;
      return Step::kDone;
    }
    const char c = bytes[i + 3];
    if (c >= 'A' && c <= 'E') AddExtended(codes, kbd::kF1 + (c - 'A'));
    i += 4;
    return Step::kDone;
  }
  std::size_t j = i + 2;
  int first = 0;
  bool inFirst = true;
  while (j < n && (dos::IsDigit(bytes[j]) || bytes[j] == ';')) {
    if (bytes[j] == ';') {
      inFirst = false;
    } else if (inFirst && first < 1000) {
      first = first * 10 + (bytes[j] - '0');
    }
    ++j;
  }
  if (j >= n) {
    if (!final) return Step::kIncomplete;
    i = n;
    return Step::kDone;
  }
  const char last = bytes[j];
  if (last == '~') {
    AddExtended(codes, ScanOfNumber(first));
  } else {
    AddExtended(codes, ScanOfLetter(last));
  }
  i = j + 1;
  return Step::kDone;
}

}  // namespace

DecodedKeys DecodeTerminalKeys(std::string_view bytes, bool final) {
  DecodedKeys out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      if (DecodeEscape(bytes, i, final, out.codes) == Step::kIncomplete) {
        out.incomplete = true;
        break;
      }
    } else if (b == 0x7F || b == 0x08) {
      out.codes.push_back(kbd::kBackspace);
      ++i;
    } else if (b == '\r' || b == '\n') {
      out.codes.push_back(kbd::kEnter);
      ++i;
    } else if (b < 0x80) {
      out.codes.push_back(b);
      ++i;
    } else {
      const dos::Utf8Sequence sequence = dos::DecodeUtf8At(bytes, i);
      if (sequence.length == 0) {  // cut off: the rest may come with the next read
        if (!final) {
          out.incomplete = true;
          break;
        }
        i = bytes.size();
        break;
      }
      i += sequence.length;
      if (!sequence.valid) continue;  // a stray byte
      const int code = dos::UnicodeToCp866(sequence.code);
      if (code >= 0x80) out.codes.push_back(code);
    }
  }
  out.consumed = i;
  return out;
}

}  // namespace con
