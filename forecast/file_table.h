// The forecast program's open files, by file number 1..3, and the print zones of
// its output files.
#pragma once

#include <array>
#include <string_view>

#include "platform/dos_file.h"

namespace forecast {

constexpr int kPrintZoneWidth = 14;

struct NumberedFile {
  dos::TextFile text;
  int column = 0;     // characters written since the last line end
  bool utf8 = false;  // an output file whose text is written converted to UTF-8
};

// Output files opened from now on are written in UTF-8 (forecast --utf8); their
// layout stays that of the CP866 text (zones count characters).
extern bool ReportFilesInUtf8;

// Entry 0 is unused. Program-wide, like the file numbers of the original system.
extern std::array<NumberedFile, 4> Files;

// Opens file `number` for reading (closing it first if open) and returns it.
dos::TextFile& OpenInputFile(int number, std::string_view name);
// Opens file `number` for writing: an existing file of that name is replaced.
void OpenOutputFile(int number, std::string_view name);
void CloseFile(int number);
void CloseAllFiles();
bool IsFileOpen(int number);

void FileWrite(int number, std::string_view text);
// Hands what has been written to the system, so that it survives the program being
// ended while it waits for a key.
void FileFlush(int number);
void FileEndLine(int number);
// Blanks up to the start of the next 14-column print zone; at a zone start that is
// the start of the following zone, so at least one blank is written.
void FileNextZone(int number);

}  // namespace forecast
