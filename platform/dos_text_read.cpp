// Reading text files by lines and characters.
#include <algorithm>

#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"
#include "platform/runtime_error.h"

namespace dos {
namespace {

// Takes CR, LF or CR LF as one line end, but LF CR as two.
void SkipLineEnd(TextFile& f) {
  if (f.pos < f.data.size() && f.data[f.pos] == '\r') ++f.pos;
  if (f.pos < f.data.size() && f.data[f.pos] == '\n') ++f.pos;
}

}  // namespace

using detail::IsBlank;
using detail::IsLineEnd;
using detail::RequireInput;

bool Eof(TextFile& f) {
  if (f.mode == TextMode::kClosed) RunError(kFileNotOpen, f.name);
  // A file open in another mode counts as ended.
  return f.mode != TextMode::kRead || f.pos >= f.data.size();
}

bool Eoln(TextFile& f) {
  RequireInput(f);
  return f.pos >= f.data.size() || IsLineEnd(f.data[f.pos]);
}

std::string ReadLine(TextFile& f, std::size_t maxLength) {
  RequireInput(f);
  const std::size_t start = f.pos;
  while (f.pos < f.data.size() && !IsLineEnd(f.data[f.pos])) ++f.pos;
  // Only the copy is cut: with maxLength 3, "abcdef" gives "abc" and "def" is skipped, so the next
  // read starts on the following line.
  std::string line = f.data.substr(start, std::min(f.pos - start, maxLength));
  SkipLineEnd(f);
  return line;
}

void SkipLine(TextFile& f) {
  RequireInput(f);
  while (f.pos < f.data.size() && !IsLineEnd(f.data[f.pos])) ++f.pos;
  SkipLineEnd(f);
}

int ReadChar(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) return -1;
  // The cast keeps byte 0xFF at 255, apart from the -1 that means end of data.
  return static_cast<unsigned char>(f.data[f.pos++]);
}

int PeekChar(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) return -1;
  return static_cast<unsigned char>(f.data[f.pos]);
}

std::string ReadLineToEnd(TextFile& f, std::size_t maxLength) {
  RequireInput(f);
  // ReadLine alone would return an empty string here, the same as for a blank line.
  if (f.pos >= f.data.size()) RunError(kReadPastEnd, f.name);
  return ReadLine(f, maxLength);
}

void SkipLineToEnd(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) RunError(kReadPastEnd, f.name);
  SkipLine(f);
}

bool SeekEof(TextFile& f) {
  RequireInput(f);
  // Scans with a copy of the position, so the blanks stay unread.
  std::size_t p = f.pos;
  while (p < f.data.size() && IsBlank(f.data[p])) ++p;
  return p >= f.data.size();
}

}  // namespace dos
