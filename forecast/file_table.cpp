/*
 * Keeps up to three files open under the numbers 1 to 3, with a column count for print zones.
 * Opening closes whatever held the number, and writing and line ends keep the column up to date
 * for FileNextZone.
 */
#include "forecast/file_table.h"

#include <cstdio>
#include <string>

#include "platform/cp866.h"
#include "platform/runtime_error.h"

namespace forecast {

std::array<NumberedFile, 4> Files;
bool ReportFilesInUtf8 = false;

namespace {

NumberedFile& Numbered(int number) {
  if (number < 1 || number > 3) dos::RunError(dos::kFileNotOpen, "file #" + std::to_string(number));
  return Files[static_cast<std::size_t>(number)];
}

}  // namespace

dos::TextFile& OpenInputFile(int number, std::string_view name) {
  CloseFile(number);
  NumberedFile& f = Numbered(number);
  dos::OpenRead(f.text, name);
  f.column = 0;
  return f.text;
}

void OpenOutputFile(int number, std::string_view name) {
  CloseFile(number);
  NumberedFile& f = Numbered(number);
  dos::OpenWrite(f.text, name);
  f.column = 0;
  // Fixed at opening: a later change of ReportFilesInUtf8 leaves this file's encoding as it is.
  f.utf8 = ReportFilesInUtf8;
}

void CloseFile(int number) {
  NumberedFile& f = Numbered(number);
  if (dos::IsOpen(f.text)) dos::Close(f.text);
  f.column = 0;
  f.utf8 = false;
}

void CloseAllFiles() {
  for (int number = 1; number <= 3; ++number) CloseFile(number);
}

bool IsFileOpen(int number) {
  return dos::IsOpen(Numbered(number).text);
}

void FileWrite(int number, std::string_view text) {
  NumberedFile& f = Numbered(number);
  if (f.utf8) {
    dos::Write(f.text, dos::Cp866ToUtf8(text));
  } else {
    dos::Write(f.text, text);
  }
  // Counts the CP866 bytes, one per character, not the longer UTF-8 output. Line ends must go
  // through FileEndLine, since one inside the text would count as a column.
  f.column += static_cast<int>(text.size());
}

void FileFlush(int number) {
  NumberedFile& f = Numbered(number);
  if (f.text.handle != nullptr) std::fflush(f.text.handle);
}

void FileEndLine(int number) {
  NumberedFile& f = Numbered(number);
  dos::WriteLine(f.text);
  f.column = 0;
}

void FileNextZone(int number) {
  const int column = Numbered(number).column;
  // Column 20 gives 14 - 6 = 8 blanks, up to 28; column 14 gives a full 14.
  const int blanks = kPrintZoneWidth - column % kPrintZoneWidth;
  FileWrite(number, std::string(static_cast<std::size_t>(blanks), ' '));
}

}  // namespace forecast
