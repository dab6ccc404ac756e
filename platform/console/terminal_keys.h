// Turns the bytes a Linux terminal sends for keys into BIOS key codes: characters as
// CP866 codes (UTF-8 decoded), Enter 13, Backspace 8 (also DEL 127), Esc 27, and the
// cursor, editing and function keys as 0 followed by the scan code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace con {

struct DecodedKeys {
  std::vector<int> codes;
  std::size_t consumed = 0;  // bytes used from the start of the input
  bool incomplete = false;   // the rest may be the start of a longer sequence
};

// Decodes the complete keys at the start of `bytes`. With `final` false a trailing
// partial sequence (a lone Esc, an unfinished escape sequence or UTF-8 character) is
// left unconsumed and reported as incomplete; with `final` true a lone Esc is the Esc
// key and other partial sequences are dropped. Unknown sequences give no key.
// A character outside code page 866 is dropped, or with `markOutside` given as 0,
// kbd::kOutsideCodePage and its code point.
DecodedKeys DecodeTerminalKeys(std::string_view bytes, bool final, bool markOutside = false);

}  // namespace con
