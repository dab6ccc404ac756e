/*
 * Reads an input file as a stream of fields, without regard to which line a field stands on. A
 * field reader first passes blanks and makes sure that the file has not ended, then collects the
 * field, then passes one separator, so the file position is left at the next field. The callers
 * must therefore ask for fields in file order. Numbers are collected as text first and converted
 * by LeadingNumber, which does not fail on odd text but gives 0.
 */
#include "formats/field_reader.h"

#include <charconv>
#include <cmath>

#include "platform/cp866.h"
#include "platform/runtime_error.h"

namespace forecast {
namespace {

constexpr int kEnd = -1;  // what dos::ReadChar and dos::PeekChar give at the end

// Tabs are not passed here, so a tab before a text field becomes part of its text.
void SkipBlanks(dos::TextFile& f) {
  while (dos::PeekChar(f) == ' ') dos::ReadChar(f);
}

// Passes over what follows a field: blanks or tabs, then one comma or one line end
// (CR, LF or CR LF).
void SkipSeparator(dos::TextFile& f) {
  int c = dos::PeekChar(f);
  while (c == ' ' || c == '\t') {
    dos::ReadChar(f);
    c = dos::PeekChar(f);
  }
  if (c == ',' || c == '\n') {
    dos::ReadChar(f);
  } else if (c == '\r') {
    dos::ReadChar(f);
    // CR LF counts as one line end; an LF left behind would be read as an empty field of its own.
    if (dos::PeekChar(f) == '\n') dos::ReadChar(f);
  }
}

void StartField(dos::TextFile& f) {
  SkipBlanks(f);
  if (dos::PeekChar(f) == kEnd) dos::RunError(kInputPastEnd, f.name);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string token;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is passed over but not copied, because std::from_chars does not accept one.
    if (text[i] == '-') token += '-';
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && dos::IsDigit(text[i])) {
    token += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    token += text[i++];
    while (i < text.size() && dos::IsDigit(text[i])) {
      token += text[i++];
      ++digits;
    }
  }
  // A lone sign or point has no digits and ends here, before the conversion.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    // The exponent joins the token only when it has a digit: "5E" gives 5, while "1.5D+2" becomes
    // "1.5e+2" and gives 150.
    if (j < text.size() && dos::IsDigit(text[j])) {
      while (j < text.size() && dos::IsDigit(text[j])) exponent += text[j++];
      token += exponent;
    }
  }
  double value = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return token.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

bool AtEnd(dos::TextFile& f) {
  return dos::PeekChar(f) == kEnd;
}

bool NoFieldLeft(dos::TextFile& f) {
  if (AtEnd(f)) return true;
  return f.data.find_first_not_of(" \t\r\n", f.pos) == std::string::npos;
}

std::string ReadTextField(dos::TextFile& f) {
  StartField(f);
  std::string text;
  if (dos::PeekChar(f) == '"') {
    dos::ReadChar(f);
    for (int c = dos::ReadChar(f); c != kEnd && c != '"'; c = dos::ReadChar(f)) {
      // Characters past the limit are still consumed, so that the next field starts in the right
      // place.
      if (text.size() < kMaxFieldLength) text += static_cast<char>(c);
    }
  } else {
    for (int c = dos::PeekChar(f); c != kEnd && c != ',' && c != '\r' && c != '\n';
         c = dos::PeekChar(f)) {
      dos::ReadChar(f);
      if (text.size() < kMaxFieldLength) text += static_cast<char>(c);
    }
  }
  SkipSeparator(f);
  return text;
}

double ReadNumberField(dos::TextFile& f) {
  StartField(f);
  std::string token;
  for (int c = dos::PeekChar(f); c != kEnd && c != ',' && c != ' ' && c != '\r' && c != '\n';
       c = dos::PeekChar(f)) {
    dos::ReadChar(f);
    if (token.size() < kMaxFieldLength) token += static_cast<char>(c);
  }
  SkipSeparator(f);
  return LeadingNumber(token);
}

std::int16_t RoundToInteger(double value, std::string_view place) {
  const double rounded = std::nearbyint(value);  // default rounding: halves to even
  // Written as a negated range test so that a NaN, which fails both comparisons, is caught as
  // well. The rounded value is tested: 32767.4 passes as 32767, 32767.5 becomes 32768 and ends the
  // program.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) dos::RunError(kOverflow, place);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace forecast
