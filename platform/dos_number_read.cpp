// Decimal numbers read from text files and converted from texts.
#include <charconv>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"
#include "platform/runtime_error.h"

namespace dos {
namespace {

using detail::IsBlank;

// The next number token, or empty at the end of the file.
std::string_view NextToken(TextFile& f) {
  while (f.pos < f.data.size() && IsBlank(f.data[f.pos])) ++f.pos;
  const std::size_t start = f.pos;
  while (f.pos < f.data.size() && !IsBlank(f.data[f.pos])) ++f.pos;
  // The token is a view into f.data, valid until that buffer changes. f.pos stays on the blank
  // that ended it; at the end of the file the view is empty.
  return std::string_view(f.data).substr(start, f.pos - start);
}

// Decimal number: optional sign, digits, optional point and fraction, optional
// exponent; at least one digit before or after the point.
bool IsDecimalNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  // "5." and ".5" pass here, while "-", "." and an empty text have no digit and fail.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
    // An exponent letter needs digits after it, so "1e" and "1e+" are refused.
    if (exponentDigits == 0) return false;
  }
  // Everything must have been used up: "12abc" stops at index 2 of 5 and is no number.
  return i == t.size();
}

}  // namespace

using detail::RequireInput;

double ReadReal(TextFile& f) {
  RequireInput(f);
  std::string_view token = NextToken(f);
  if (token.empty()) return 0.0;
  // std::from_chars would also take "inf" and "nan"; this check keeps them out.
  if (!IsDecimalNumber(token)) RunError(kInvalidNumericFormat, f.name);
  // std::from_chars accepts a leading minus but not a plus.
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // A well-formed number can still fail here by its size: 1e999 is out of range for a double and
  // ends as error 106.
  if (error != std::errc() || end != token.data() + token.size()) {
    RunError(kInvalidNumericFormat, f.name);
  }
  return value;
}

long ReadInteger(TextFile& f) {
  RequireInput(f);
  std::string_view token = NextToken(f);
  if (token.empty()) return 0;
  bool negative = false;
  // The sign comes off before the '$' test, so "-$1F" is read as 1F in base 16, giving 31, and
  // returned as -31.
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (!token.empty() && token.front() == '$') {  // "$1F": a hexadecimal integer
    base = 16;
    token.remove_prefix(1);
  }
  long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
  // A lone sign or '$' leaves an empty token. "12.5" stops at the point, and a value too large for
  // long sets error; all end as error 106.
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
    RunError(kInvalidNumericFormat, f.name);
  }
  return negative ? -value : value;
}

double ReadNumberToEnd(TextFile& f) {
  // Without this test ReadReal would return 0 at the end of the file, which looks like a stored
  // zero.
  if (SeekEof(f)) RunError(kReadPastEnd, f.name);
  return ReadReal(f);
}

double ReadNumberWithin(TextFile& f, double low, double high) {
  const double value = ReadNumberToEnd(f);
  // Both bounds are allowed values: with 0 and 10, 10 passes and 10.5 is refused.
  if (!(value >= low && value <= high)) RunError(kInvalidNumericFormat, f.name);
  return value;
}

long ReadIntegerToEnd(TextFile& f) {
  if (SeekEof(f)) RunError(kReadPastEnd, f.name);
  return ReadInteger(f);
}

double TextToReal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // An empty text has no digits and returns here, so front() below has a character to look at. A
  // trailing blank, as in "12 ", also gives 0.
  if (!IsDecimalNumber(text)) return 0.0;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number out of range for a double gives 0 too.
  return error == std::errc() && end == text.data() + text.size() ? value : 0.0;
}

}  // namespace dos
