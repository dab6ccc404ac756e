// A lock on a directory (flock on the directory itself), taken by the programs
// that read or replace the chart files in it: many readers at once, or one
// writer. The lock goes with the descriptor: it ends with Unlock, the record's
// destruction or the end of the process, however the process ends.
#pragma once

#include <string>

namespace dos {

enum class LockKind { kShared, kExclusive };

struct DirectoryLock {
  int fd = -1;
  LockKind kind = LockKind::kShared;

  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();
};

// Takes the lock of `dir`, trying again for up to `waitMilliseconds` while
// another process holds it in the other kind (or exclusively). 0 on success,
// else the errno: EWOULDBLOCK when the directory stayed busy. A lock already held
// changes kind (exclusive to shared always succeeds).
int LockDirectory(DirectoryLock& lock, const std::string& dir, LockKind kind, int waitMilliseconds);
void Unlock(DirectoryLock& lock);

}  // namespace dos
