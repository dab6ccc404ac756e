// Run-time error report of the DOS-like platform: a failed file operation ends the
// program with "Runtime error N at <place>" on standard output and exit status N.
#pragma once

#include <string_view>

namespace dos {

// Error numbers used by this layer.
enum RunErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kFileAccessDenied = 5,
  kReadPastEnd = 62,     // a number or line read where the text file has ended
  kDiskReadError = 100,  // read past the end of a binary file
  kDiskWriteError = 101,
  kFileNotOpen = 103,
  kFileNotOpenForInput = 104,   // reading from a file opened for writing
  kFileNotOpenForOutput = 105,  // writing to a file opened for reading
  kInvalidNumericFormat = 106,
};

// Prints the report, runs the platform's clean-up (terminal restore, graphics shutdown)
// and ends the process with exit status `code`.
[[noreturn]] void RunError(int code, std::string_view place);

}  // namespace dos
