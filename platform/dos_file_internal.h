// Internals of the file services, shared by their sources: opening host files,
// the error numbers of failed opens, the text file's buffer and the temporary files
// of safe replaces.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace dos::detail {

// ---------------------------------------------------------------- host paths

// The directory part of a host path ("." when there is none).
std::string ParentOf(const std::string& hostPath);

// Error number for a failed create: a missing directory, a place that may not be
// written, or else a write error.
int WriteOpenError(int error);

// Opens a regular file for reading. A FIFO or device is refused without waiting
// on it: the open does not block, and only a regular file is kept (where the
// non-blocking flag makes no difference). Returns the run-time error code or 0.
int OpenDescriptorForReading(const std::string& hostPath, int& fd);
// The same as a stream, for the readers that go through one.
int OpenForReading(const std::string& hostPath, std::FILE*& file);

// Something other than a regular file in place of a file to be written (a FIFO
// would block the open, a device take the text): refused before opening.
bool ExistsButNotRegular(const std::string& hostPath);

// ---------------------------------------------------------------- text files

// Closes f (removing a temporary file of a safe replace) and ends the program with
// the run-time error `code`.
[[noreturn]] void Fail(TextFile& f, int code);
// Closes f and starts it afresh for `name`; each open then finds its host path.
void Reset(TextFile& f, std::string_view name);
// Reads the whole file open on `fd` into f (closing fd); a Ctrl-Z end mark is dropped.
void LoadWholeFile(TextFile& f, int fd);
// The length of a text without the empty lines (and Ctrl-Z end marks) after its
// last line that holds text; that line keeps its line end.
std::size_t WithoutEmptyEndLines(const std::string& text);
void WriteRaw(TextFile& f, std::string_view bytes);

// Error 103 or 104 unless f is open for reading.
void RequireInput(TextFile& f);
inline bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || IsLineEnd(c);
}

// ---------------------------------------------------------------- safe replaces

// Forgets the temporary file `path` of a safe replace (it was renamed or removed).
void DropPendingTemp(const std::string& path);
// Ends the safe replace open in f: the temporary file takes the old name.
void CommitReplacement(TextFile& f);

}  // namespace dos::detail
