// Run-time error report of the DOS-like platform: a failed file operation ends the
// program with "Runtime error N at <place>" on standard output and exit status N.
#pragma once

#include <initializer_list>
#include <string>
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

// Text that follows the next run-time error report on standard error (CP866); empty
// for none.
std::string& RunErrorHint();

// A chart file missing at a program's start (`place`, the first one of those the
// program reads that is not there): RunError(kFileNotFound, place), and on standard
// error the same first line followed by `cp866Hint` (what to do about it). When
// standard error is the same file or terminal as standard output the first line is
// not written twice.
[[noreturn]] void MissingChartFileError(std::string_view place, std::string_view cp866Hint);

// The first of `names` (chart files, by their DOS names) that does not exist; empty
// when all do.
std::string FirstMissingFile(std::initializer_list<std::string_view> names);

}  // namespace dos
