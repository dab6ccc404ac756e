#include "platform/console/terminal_keys.h"

#include <iterator>
#include <string>

#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/value_table.h"

namespace con {
namespace {

// The final bytes of the escape sequences of the cursor keys, Home, End, F1..F4 and
// Shift+Tab, with their scan codes.
constexpr dos::Mapping<char, int> kLetterKeys[] = {
    {'A', kbd::kUp},     {'B', kbd::kDown},   {'C', kbd::kRight},    {'D', kbd::kLeft},
    {'H', kbd::kHome},   {'F', kbd::kEnd},    {'P', kbd::kF1},       {'Q', kbd::kF1 + 1},
    {'R', kbd::kF1 + 2}, {'S', kbd::kF1 + 3}, {'Z', kbd::kShiftTab},
};

// The scan code of "ESC [ n ~" by n, 0 where n names no key.
// clang-format off
constexpr int kNumberKeys[] = {
    0, kbd::kHome, kbd::kIns, kbd::kDel, kbd::kEnd, kbd::kPgUp, kbd::kPgDn,  // 0..6
    kbd::kHome, kbd::kEnd, 0, 0,                                             // 7..10
    kbd::kF1, kbd::kF1 + 1, kbd::kF1 + 2, kbd::kF1 + 3, kbd::kF1 + 4,        // 11..15: F1..F5
    0, kbd::kF1 + 5, kbd::kF1 + 6, kbd::kF1 + 7, kbd::kF1 + 8, kbd::kF10,    // 16..21: F6..F10
    0, kbd::kF11, kbd::kF12,                                                 // 22..24
};
// clang-format on

// Scan code of an escape sequence's final byte, or 0.
int ScanOfLetter(char c) {
  return dos::MappedValue(kLetterKeys, c, 0);
}

// Scan code of "ESC [ n ~", or 0.
int ScanOfNumber(int n) {
  constexpr int kCount = static_cast<int>(std::size(kNumberKeys));
  return n >= 0 && n < kCount ? kNumberKeys[n] : 0;
}

void AddExtended(std::vector<int>& codes, int scan) {
  if (scan == 0) return;
  codes.push_back(0);
  codes.push_back(scan);
}

enum class Step { kDone, kIncomplete };

// The input ends inside "ESC" or "ESC O": the rest may come with the next read; on
// the last read the Esc is the Esc key and what follows it keys of their own.
Step EscAtEnd(bool final, std::size_t& i, std::vector<int>& codes) {
  if (!final) return Step::kIncomplete;
  codes.push_back(kbd::kEsc);
  ++i;
  return Step::kDone;
}

// The input ends inside "ESC [": on the last read the unfinished sequence is dropped.
Step DropAtEnd(bool final, std::size_t& i, std::size_t n) {
  if (!final) return Step::kIncomplete;
  i = n;
  return Step::kDone;
}

// Decodes one escape sequence at `i` (bytes[i] is Esc).
Step DecodeEscape(std::string_view bytes, std::size_t& i, bool final, std::vector<int>& codes) {
  const std::size_t n = bytes.size();
  if (i + 1 >= n) return EscAtEnd(final, i, codes);
  const char second = bytes[i + 1];
  if (second == 'O') {
    if (i + 2 >= n) return EscAtEnd(final, i, codes);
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
    if (i + 3 >= n) return DropAtEnd(final, i, n);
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
  if (j >= n) return DropAtEnd(final, i, n);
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

DecodedKeys DecodeTerminalKeys(std::string_view bytes, bool final, bool markOutside) {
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
      if (code >= 0x80) {
        out.codes.push_back(code);
      } else if (markOutside) {
        out.codes.insert(out.codes.end(),
                         {0, kbd::kOutsideCodePage, static_cast<int>(sequence.code)});
      }
    }
  }
  out.consumed = i;
  return out;
}

}  // namespace con
