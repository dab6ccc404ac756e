#include "formats/chart_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "messages/files.h"
#include "platform/cp866.h"
#include "platform/ending_signals.h"
#include "platform/runtime_error.h"
#include "platform/system_errors.h"

namespace journal {

namespace fs = std::filesystem;

ReplacementTrials replacementTrials;

namespace {

constexpr std::string_view kPrefix = ".natal-";
constexpr const char* kCommit = "commit";
constexpr const char* kCommitTemp = "commit.tmp";
constexpr const char* kRollback = "rollback";

// What was found in a chart directory.
struct Recovery {
  bool ok = true;     // no unfinished replacement is left
  std::string error;  // CP866, when not ok
};

// One replacement, as the writer or a later program works on it.
struct Journal {
  fs::path dir;   // the chart directory
  fs::path work;  // its hidden directory
  std::vector<std::string> entries;
  bool trial = false;  // the writer itself: replacementTrials apply
  int renames = 0;
};

enum class EntryKind { kNone, kFile, kOther };

// A regular file or a link (moved as it is), nothing, or anything else.
EntryKind KindOf(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? EntryKind::kNone : EntryKind::kOther;
  return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

int Rename(Journal& j, const fs::path& from, const fs::path& to) {
  if (j.trial) {
    if (replacementTrials.pauseMicroseconds > 0) ::usleep(replacementTrials.pauseMicroseconds);
    if (j.renames == replacementTrials.signalAtRename) std::raise(replacementTrials.signal);
  }
  ++j.renames;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new file, written and flushed to the disk; 0 or the errno of the failed step.
int WriteWhole(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

fs::path Fresh(const Journal& j, const std::string& entry) {
  return j.work / ("new." + entry);
}
fs::path Aside(const Journal& j, const std::string& entry) {
  return j.work / ("old." + entry);
}

// Puts the new file of `entry` in place, the old one moved aside first; a step
// already done is not done again.
int ApplyEntry(Journal& j, const std::string& entry) {
  const fs::path target = j.dir / entry;
  if (KindOf(Fresh(j, entry)) == EntryKind::kNone) return 0;
  if (KindOf(Aside(j, entry)) == EntryKind::kNone) {
    const EntryKind kind = KindOf(target);
    if (kind == EntryKind::kOther) return EISDIR;
    if (kind == EntryKind::kFile) {
      if (const int error = Rename(j, target, Aside(j, entry)); error != 0) return error;
    }
  }
  return Rename(j, Fresh(j, entry), target);
}

// Brings back the old file of `entry`, or removes the new one that had no old one.
int UndoEntry(Journal& j, const std::string& entry) {
  const fs::path target = j.dir / entry;
  if (KindOf(Aside(j, entry)) != EntryKind::kNone) return Rename(j, Aside(j, entry), target);
  if (KindOf(Fresh(j, entry)) == EntryKind::kNone && KindOf(target) == EntryKind::kFile) {
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) return errno;
  }
  return 0;
}

void RemoveWork(const Journal& j) {
  std::error_code ignored;
  fs::remove_all(j.work, ignored);
}

// After the new set is in place: the old files go first and the marker last, so
// that a program stopped meanwhile leaves a marker whose set is in place.
void CleanUpCommitted(const Journal& j) {
  for (const std::string& entry : j.entries) ::unlink(Aside(j, entry).c_str());
  SyncDirectory(j.work);
  ::unlink((j.work / kCommit).c_str());
  RemoveWork(j);
}

// Every old file back in place; 0 or the errno of the step that failed.
int RollBack(Journal& j) {
  if (KindOf(j.work / kCommit) != EntryKind::kNone) {
    if (const int error = Rename(j, j.work / kCommit, j.work / kRollback); error != 0) return error;
    SyncDirectory(j.work);
  }
  for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it) {
    if (const int error = UndoEntry(j, *it); error != 0) return error;
  }
  SyncDirectory(j.dir);
  // The old set is whole again: without its marker the rest is a mere leftover.
  ::unlink((j.work / kRollback).c_str());
  RemoveWork(j);
  return 0;
}

// The outcome of putting a committed set in place.
struct Finished {
  int error = 0;          // of the file that could not take its place; 0: all in place
  std::string entry;      // that file
  int rollBackError = 0;  // of the roll-back that followed; 0: the old set is back
};

Finished Finish(Journal& j) {
  Finished out;
  for (const std::string& entry : j.entries) {
    out.error = ApplyEntry(j, entry);
    if (out.error != 0) {
      out.entry = entry;
      out.rollBackError = RollBack(j);
      return out;
    }
  }
  SyncDirectory(j.dir);
  CleanUpCommitted(j);
  return out;
}

bool ValidEntry(const std::string& entry) {
  return !entry.empty() && entry != "." && entry != ".." && entry.find('/') == std::string::npos;
}

// The names of a marker's set; nothing when the marker cannot be read as one.
std::optional<std::vector<std::string>> ReadMarker(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::vector<std::string> entries;
  std::string line;
  bool ok = true;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    ok = ok && ValidEntry(line);
    entries.push_back(line);
    line.clear();
  }
  std::fclose(f);
  if (!ok || !line.empty() || entries.empty()) return std::nullopt;
  return entries;
}

std::string StuckText(const Journal& j, int error) {
  return std::string(dos::kUnfinishedReplacement) + dos::Utf8ToCp866(j.work.string()) +
         std::string(dos::kCannotFinish) + dos::SystemErrorText(error) +
         std::string(dos::kNotReadThrough);
}

bool HoldsOldFiles(const fs::path& work) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work, ec)) {
    if (e.path().filename().string().rfind("old.", 0) == 0) return true;
  }
  return false;
}

// One hidden directory of `dir`: finished, rolled back or removed.
Recovery RecoverOne(const fs::path& dir, const fs::path& work) {
  Journal j{dir, work, {}, false, 0};
  dos::HeldSignals held;
  dos::HoldEndingSignals(held);
  const bool committed = KindOf(work / kCommit) != EntryKind::kNone;
  const bool rolling = KindOf(work / kRollback) != EntryKind::kNone;
  if (!committed && !rolling) {
    // Nothing of the set was touched yet. Old files without a marker are no
    // state a replacement leaves: kept, and nothing is read through them.
    if (HoldsOldFiles(work)) return {false, StuckText(j, EINVAL)};
    RemoveWork(j);
    return {};
  }
  const auto entries = ReadMarker(work / (committed ? kCommit : kRollback));
  if (!entries) return {false, StuckText(j, EINVAL)};
  j.entries = *entries;
  if (committed) {
    const Finished done = Finish(j);
    if (done.error != 0 && done.rollBackError != 0)
      return {false, StuckText(j, done.rollBackError)};
    return {};
  }
  if (const int error = RollBack(j); error != 0) return {false, StuckText(j, error)};
  return {};
}

// A hidden directory holds nothing but what a replacement puts there: the new
// files, the old ones and the marker. Anything else (a chart directory that a user
// gave such a name, say) is not a replacement and is never touched.
bool HoldsOnlyReplacement(const fs::path& work) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code kindError;
    if (!e.is_regular_file(kindError) || e.is_symlink(kindError)) return false;
    const bool ours = name == kCommit || name == kCommitTemp || name == kRollback ||
                      name.rfind("new.", 0) == 0 || name.rfind("old.", 0) == 0;
    if (!ours) return false;
  }
  return !ec;
}

std::vector<fs::path> ReplacementDirectories(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code kindError;
    if (name.rfind(kPrefix, 0) == 0 && e.is_directory(kindError) && !e.is_symlink(kindError) &&
        HoldsOnlyReplacement(e.path())) {
      found.push_back(e.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Utf8(std::string_view cp866) {
  return dos::Cp866ToUtf8(cp866);
}

std::string LockError(const fs::path& dir, int error) {
  if (error == EWOULDBLOCK)
    return std::string(dos::kDirectoryBusy) + dos::Utf8ToCp866(dir.string());
  return std::string(dos::kCannotLock) + dos::Utf8ToCp866(dir.string()) +
         std::string(dos::kReasonSeparator) + dos::SystemErrorText(error);
}

// True when `dir` holds a hidden directory of a replacement.
bool HasReplacementInProgress(const fs::path& dir) {
  return !ReplacementDirectories(dir).empty();
}

// Finishes every committed replacement in `dir`, rolls back one that cannot be put
// in place, and removes what an uncommitted one left; the caller holds the lock
// exclusively.
Recovery RecoverChartDirectory(const fs::path& dir) {
  Recovery out;
  for (const fs::path& work : ReplacementDirectories(dir)) {
    const Recovery one = RecoverOne(dir, work);
    if (!one.ok && out.ok) out = one;
  }
  return out;
}

}  // namespace

bool IsReplacementName(const fs::path& dir) {
  for (const fs::path& step : dir) {
    if (step.string().rfind(kPrefix, 0) == 0) return true;
  }
  return false;
}

bool OpenChartDirectory(dos::DirectoryLock& lock, const fs::path& dir, std::string& error) {
  const int shared =
      dos::LockDirectory(lock, dir.string(), dos::LockKind::kShared, kReaderWaitMilliseconds);
  // A directory that may be searched but not listed gives no lock and shows no
  // replacement: its files are read as they are.
  if (shared == EACCES || shared == EPERM) return true;
  if (shared != 0) {
    dos::Unlock(lock);
    error = LockError(dir, shared);
    return false;
  }
  if (!HasReplacementInProgress(dir)) return true;
  // Readers never hold the lock shared while they wait for it exclusively: two of
  // them would wait for each other.
  dos::Unlock(lock);
  if (const int e = dos::LockDirectory(lock, dir.string(), dos::LockKind::kExclusive,
                                       kReaderWaitMilliseconds);
      e != 0) {
    dos::Unlock(lock);
    error = LockError(dir, e);
    return false;
  }
  const Recovery recovery = RecoverChartDirectory(dir);
  if (!recovery.ok) {
    dos::Unlock(lock);
    error = recovery.error;
    return false;
  }
  dos::LockDirectory(lock, dir.string(), dos::LockKind::kShared, 0);
  return true;
}

void FinishReplacementsIn(const fs::path& dir) {
  if (!HasReplacementInProgress(dir)) return;
  dos::DirectoryLock lock;
  std::string stays;
  OpenChartDirectory(lock, dir, stays);
}

void OpenChartDirectoryOrEnd(dos::DirectoryLock& lock, const fs::path& dir) {
  std::string error;
  if (OpenChartDirectory(lock, dir, error)) return;
  dos::SetRunErrorNote(error);
  dos::RunError(dos::kFileAccessDenied, dos::Utf8ToCp866(fs::absolute(dir).string()));
}

namespace {

// The new files and the marker in a fresh hidden directory; 0 or the errno, with
// the name of the file that could not be written.
int PrepareJournal(Journal& j, const std::vector<JournalFile>& files, std::string& failed) {
  std::string pattern = (j.dir / (std::string(kPrefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return errno;
  j.work = pattern;
  std::string marker;
  for (const JournalFile& f : files) {
    if (const int error = WriteWhole(Fresh(j, f.entry), f.bytes); error != 0) {
      failed = f.entry;
      return error;
    }
    j.entries.push_back(f.entry);
    marker += f.entry + "\n";
  }
  if (const int error = WriteWhole(j.work / kCommitTemp, marker); error != 0) return error;
  SyncDirectory(j.work);
  return 0;
}

std::string DirText(const fs::path& dir) {
  return Utf8(dos::kInDirectory) + dir.string() + ": ";
}

}  // namespace

bool ReplaceFiles(const fs::path& dir, const std::vector<JournalFile>& files, std::string& error) {
  dos::DirectoryLock lock;
  if (const int e = dos::LockDirectory(lock, dir.string(), dos::LockKind::kExclusive,
                                       kWriterWaitMilliseconds);
      e != 0) {
    error = Utf8(LockError(dir, e)) + Utf8(dos::kSetUnchanged);
    return false;
  }
  if (const Recovery r = RecoverChartDirectory(dir); !r.ok) {
    error = Utf8(r.error);
    return false;
  }
  // A name taken by anything but a file (a directory, say) cannot get a new file.
  for (const JournalFile& f : files) {
    if (KindOf(dir / f.entry) == EntryKind::kOther) {
      error = Utf8(dos::kCannotPutInPlace) + (dir / f.entry).string() + ": " +
              Utf8(dos::SystemErrorText(EISDIR)) + Utf8(dos::kSetUnchanged);
      return false;
    }
  }
  Journal j{dir, {}, {}, true, 0};
  std::string failed;
  if (const int e = PrepareJournal(j, files, failed); e != 0) {
    error = Utf8(dos::kCannotWrite) + failed + DirText(dir) + Utf8(dos::SystemErrorText(e));
    if (!j.work.empty()) RemoveWork(j);
    return false;
  }
  dos::HeldSignals held;
  dos::HoldEndingSignals(held);
  if (const int e = Rename(j, j.work / kCommitTemp, j.work / kCommit); e != 0) {
    RemoveWork(j);
    error = Utf8(dos::kCannotWrite) + kCommit + DirText(dir) + Utf8(dos::SystemErrorText(e));
    return false;
  }
  SyncDirectory(j.work);
  const Finished done = Finish(j);
  if (done.error == 0) return true;
  const std::string target = (dir / done.entry).string();
  error = Utf8(dos::kCannotPutInPlace) + target + ": " + Utf8(dos::SystemErrorText(done.error)) +
          (done.rollBackError == 0 ? Utf8(dos::kSetUnchanged)
                                   : Utf8(dos::kOldKeptIn) + j.work.string());
  return false;
}

}  // namespace journal
