// The replacement of a chart directory's files as a journal, so that every program
// reads either the whole old set or the whole new one.
//
// A replacement works in a hidden directory of the chart directory,
// ".natal-XXXXXX" (the same disk, so that every move is a rename):
//   new.<name>  the new files, written and flushed to the disk first;
//   commit      the marker, written last (through commit.tmp, flushed): the names
//               of the set, one a line. From here on the replacement is finished
//               by whoever comes next;
//   old.<name>  an old file moved aside while the new one takes its name;
//   rollback    the marker renamed when the new set cannot be put in place: the
//               old files go back.
// A hidden directory without a marker changed nothing yet and is removed.
// Writers hold the chart directory's lock exclusively, readers shared, and
// whoever finds an unfinished replacement finishes it (or rolls it back) under the
// exclusive lock before anything is read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/directory_lock.h"

namespace journal {

// Test points of a replacement: a pause before each rename, and a signal raised
// right before rename number `signalAtRename` (0 is the marker's). Program-wide;
// off unless a test sets it.
struct ReplacementTrials {
  int pauseMicroseconds = 0;
  int signalAtRename = -1;
  int signal = 0;
};
extern ReplacementTrials replacementTrials;

// How long a writer waits for the directory's lock before it says the directory is
// busy, and how long a reader waits for a replacement to end.
constexpr int kWriterWaitMilliseconds = 2000;
constexpr int kReaderWaitMilliseconds = 10000;

// True when a step of the path `dir` is named as a replacement's hidden directory
// (".natal-..."): no chart directory may be named so.
bool IsReplacementName(const std::filesystem::path& dir);

// For a program that reads the chart files of `dir`: takes the lock shared (the
// caller keeps it while it reads), and first, when a replacement was left
// unfinished, finishes or rolls it back under the exclusive lock. False, with the
// reason (CP866), when the directory stays busy or the replacement can be neither
// finished nor rolled back: the chart files are not to be read then.
bool OpenChartDirectory(dos::DirectoryLock& lock, const std::filesystem::path& dir,
                        std::string& error);

// At a program's start, before it looks at what the directory holds: a
// replacement left unfinished there is finished or rolled back (under the lock,
// which is let go again). One that stays is refused later, where the chart is
// read or replaced.
void FinishReplacementsIn(const std::filesystem::path& dir);

// OpenChartDirectory for the programs' start: a failure ends the program with
// run-time error 5 at the chart directory, the reason on the next line.
void OpenChartDirectoryOrEnd(dos::DirectoryLock& lock, const std::filesystem::path& dir);

// One file of a replacement: its name in the chart directory and its text.
struct JournalFile {
  std::string entry;  // the name as it is (or will be) spelled in the directory
  std::string bytes;
};

// The replacement itself, under the exclusive lock (waited for up to
// kWriterWaitMilliseconds). False with `error` (UTF-8) when nothing was replaced:
// the directory was busy, a file could not be written, or a new file could not
// take its place (the old ones are back then).
bool ReplaceFiles(const std::filesystem::path& dir, const std::vector<JournalFile>& files,
                  std::string& error);

}  // namespace journal
