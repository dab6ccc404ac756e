// Comma-field reading of the forecast program's input files: each file is a stream
// of fields separated by commas or line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace forecast {

// Run-time errors of the forecast program's own reading.
constexpr int kInputPastEnd = 62;  // a field read where the file has ended
constexpr int kOverflow = 6;       // a number too large for a 16-bit integer

constexpr std::size_t kMaxFieldLength = 255;

// The leading decimal number of a text (blanks before it skipped; optional sign,
// digits, decimal point, fraction, exponent with E or D); 0 when the text does not
// begin with a number. Reading stops at the first character that cannot continue it.
double LeadingNumber(std::string_view text);

// True when nothing but the end of the file is left.
bool AtEnd(dos::TextFile& f);

// True when no field is left: nothing but blanks, tabs and line ends up to the end
// of the file (a file that ends with a blank or an empty line has no field there).
bool NoFieldLeft(dos::TextFile& f);

// A text field: blanks before it skipped, then everything up to the next comma or
// line end (trailing blanks and tabs kept), or from a double quote to the next one;
// at most 255 characters are kept. The separator after it is passed over.
// Reading at the end of the file ends the program with run-time error 62.
std::string ReadTextField(dos::TextFile& f);

// A number field: blanks before it skipped, then up to the next comma, blank or
// line end, converted by LeadingNumber (0 for a field that is no number).
// Error 62 at the end of the file, like ReadTextField.
double ReadNumberField(dos::TextFile& f);

// Rounds to the nearest integer, halves to the even neighbour; a value outside the
// 16-bit range ends the program with run-time error 6 naming `place`.
std::int16_t RoundToInteger(double value, std::string_view place);

}  // namespace forecast
