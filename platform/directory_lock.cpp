/*
 * Takes and releases a flock lock through a directory's descriptor, polling instead of blocking so
 * that the wait has a bound.
 */
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace dos {

DirectoryLock::~DirectoryLock() {
  Unlock(*this);
}

int LockDirectory(DirectoryLock& lock, const std::string& dir, LockKind kind,
                  int waitMilliseconds) {
  // A descriptor still open is reused and `dir` is not looked at, so Unlock must come before
  // locking another directory.
  if (lock.fd < 0) {
    lock.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd < 0) return errno;
  }
  const int operation = (kind == LockKind::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  // Tries every 5 ms: a replacement holds the lock for a few renames.
  constexpr int kStepMilliseconds = 5;
  for (int waited = 0;; waited += kStepMilliseconds) {
    if (::flock(lock.fd, operation) == 0) {
      lock.kind = kind;
      return 0;
    }
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) return error;
    // Tested after the try: a wait of 0 tries once, 12 tries at 0, 5, 10 and 15.
    if (waited >= waitMilliseconds) return EWOULDBLOCK;
    const timespec step{0, kStepMilliseconds * 1000000L};
    ::nanosleep(&step, nullptr);
  }
}

void Unlock(DirectoryLock& lock) {
  if (lock.fd < 0) return;
  ::close(lock.fd);  // the lock goes with the descriptor
  // Keeps a later Unlock, the destructor's included, from closing a reused descriptor number.
  lock.fd = -1;
}

}  // namespace dos
