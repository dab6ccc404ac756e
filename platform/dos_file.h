// DOS-style file services: bare names in the current directory, looked up
// case-insensitively; text files read as numbers and lines separated by blanks and
// line ends, record files of fixed-size records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Maps a DOS name to a host path: '\' becomes a directory step and each step is
// matched case-insensitively against what exists; a step that matches nothing
// keeps the spelling given (that is how new files are created). A name that would
// leave the current directory tree (absolute, with a drive, or with a ".." step)
// resolves to the empty string, which is never found nor created.
std::string ResolvePath(std::string_view dosName);
// The same below the directory `base` (the result starts with it).
std::string ResolvePathIn(const std::string& base, std::string_view dosName);

enum class TextMode { kClosed, kRead, kWrite, kAppend };

// A text file. All texts are CP866 bytes; CR LF and bare LF both end a line.
struct TextFile {
  std::FILE* handle = nullptr;
  std::string name;         // the name as the program spelled it (used in error reports)
  std::string hostPath;     // resolved path
  std::string tempPath;     // non-empty while a safe replace is in progress
  bool forceToDisk = true;  // a safe replace waits for the disk (fsync) before renaming
  TextMode mode = TextMode::kClosed;
  std::string data;     // the whole file while it is open for reading
  std::size_t pos = 0;  // read position in `data`
};

// Failures end the program with the run-time error report: 2 file not found, 3 path
// not found (a missing directory), 5 access denied (also for anything that is not a
// regular file: a directory, a FIFO, a device), 101 a failed write or close.
void OpenRead(TextFile& f, std::string_view name);  // error 2 when missing
// OpenRead for a file that may be missing: false, with f closed, when there is no
// file of that name where OpenRead looks (as Exists says); every other failure
// ends the program as OpenRead does. One look-up instead of Exists and OpenRead.
bool OpenReadIfPresent(TextFile& f, std::string_view name);
void OpenWrite(TextFile& f, std::string_view name);  // create or replace
// Error 2 when missing. Ctrl-Z end marks and empty lines at the end are removed
// and a last line without a line end is ended first, so the new text starts on a
// line of its own right after the last line that holds text.
void OpenAppend(TextFile& f, std::string_view name);
// Create-or-replace that never loses the old file: the text goes to a new file
// beside it and replaces the old one in one step when Close succeeds. On any
// failure the temporary file is removed and the old file stays as it was.
// A user's file (kUserFile) waits for the disk (fsync) before it is renamed, and
// temporary files of its name left by an earlier run that was killed (older than a
// minute) are removed first. A text the program can make again (kRemakeable, a
// report) skips both: it is still replaced in one step, so an interrupted program
// leaves the old file, but a power cut may lose the new one, and its temporaries
// are removed when the program is stopped by a signal.
enum class Replaced { kUserFile, kRemakeable };
void OpenWriteSafely(TextFile& f, std::string_view name, Replaced kind = Replaced::kUserFile);
// Append that never leaves a partial text: the old contents and what is written go
// to a new file beside it (with the end marks and line end of OpenAppend), which
// replaces the old one when Close succeeds, as with OpenWriteSafely. Error 2 when
// the file is missing.
void OpenAppendSafely(TextFile& f, std::string_view name);
void Close(TextFile& f);
// The whole of `text` replaces the file `name` as OpenWriteSafely and Close do, but
// a failure is returned instead of ending the program: 0 on success, else the errno
// of the step that failed (EISDIR for anything that is not a regular file). On a
// failure the old file stays as it was and no temporary file is left.
int TryReplaceFile(std::string_view name, std::string_view text);
bool IsOpen(const TextFile& f);
// Removes the temporary files of the safe replaces in progress; only
// async-signal-safe calls, for the handler of a signal that ends the program.
void RemovePendingTempsOnSignal();
// False when there is no file or directory of that name (or no directory on its
// way) where OpenRead would look for it; true for anything else, even what cannot
// be opened.
bool Exists(std::string_view name);

// True when nothing but the end of the file is left.
bool Eof(TextFile& f);
// True at a line end or the end of the file.
bool Eoln(TextFile& f);

// Reads a text line: the first `maxLength` characters of the line are returned,
// the rest of the line (and its line end) is skipped.
std::string ReadLine(TextFile& f, std::size_t maxLength = 255);
// Skips the rest of the current line and its line end.
void SkipLine(TextFile& f);
// Raw character access for readers of their own: the next byte (0..255), or -1 at
// the end of the file. ReadChar moves past it, PeekChar does not.
int ReadChar(TextFile& f);
int PeekChar(TextFile& f);
// Free-format number: blanks, tabs and line ends are skipped, then one token up to
// the next blank, tab or line end must be a decimal number (error 106 otherwise).
// At the end of the file the result is 0.
double ReadReal(TextFile& f);
long ReadInteger(TextFile& f);

// Readers for files whose layout fixes how much they hold: reading a line or a
// number where the file has ended ends the program with run-time error 62.
// ReadLineToEnd / SkipLineToEnd: a whole line must still be there (a last line
// without a line end counts). ReadNumberToEnd / ReadIntegerToEnd: a number must
// still follow (after blanks and line ends); the rest is as ReadReal / ReadInteger.
std::string ReadLineToEnd(TextFile& f, std::size_t maxLength = 255);
void SkipLineToEnd(TextFile& f);
double ReadNumberToEnd(TextFile& f);
// ReadNumberToEnd for a value with a range: outside [low, high] it is error 106,
// as a field that holds no number.
double ReadNumberWithin(TextFile& f, double low, double high);
long ReadIntegerToEnd(TextFile& f);
// True when nothing but blanks, tabs and line ends is left.
bool SeekEof(TextFile& f);

// A number typed or stored as text: leading blanks allowed, then one decimal number
// and nothing after it; any other text gives 0 (no error).
double TextToReal(std::string_view text);

void Write(TextFile& f, std::string_view text);
void WriteLine(TextFile& f, std::string_view text = {});  // text then CR LF

// A binary file of fixed-size records.
struct RecordFile {
  std::FILE* handle = nullptr;
  std::string name;
  std::size_t recordSize = 0;
};

void OpenRecords(RecordFile& f, std::string_view name, std::size_t recordSize);  // error 2
// Reads the next record; error 100 when the file holds less than a whole record.
std::vector<std::uint8_t> ReadRecord(RecordFile& f);
void Close(RecordFile& f);

// Writes CP866 text to standard output, converted to UTF-8.
void WriteStdout(std::string_view cp866Text);
void WriteStdoutLine(std::string_view cp866Text = {});

}  // namespace dos
