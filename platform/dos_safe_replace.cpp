// Replacing and appending to files so that the old file is never lost: the new text
// goes to a temporary file beside it, which takes the old name in one step.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"
#include "platform/runtime_error.h"

namespace dos {
namespace {

// Temporary files of safe replaces still in progress; removed if the program ends
// (through a run-time error, say, or a signal) before their Close. Fixed slots of
// plain characters, so that a signal handler can remove them too: a slot's path is
// complete before the slot is marked used, and unmarked before it is reused.
constexpr std::size_t kTempSlots = 8;
constexpr std::size_t kTempPathSize = 4096;
struct TempSlot {
  char path[kTempPathSize];
  volatile std::sig_atomic_t used;
};
TempSlot gTempSlots[kTempSlots];

void RemovePendingTemps() {
  for (TempSlot& slot : gTempSlots) {
    if (slot.used) unlink(slot.path);
    slot.used = 0;
  }
}

void AddPendingTemp(const std::string& path) {
  static const bool registered = (std::atexit(RemovePendingTemps), true);
  (void)registered;
  if (path.size() >= kTempPathSize) return;
  for (TempSlot& slot : gTempSlots) {
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used = 1;
    return;
  }
}

// The permissions of a file written to replace another: the old one's, or the usual
// ones for a new file (0666 less the umask).
mode_t ReplacementPermissions(bool exists, const struct stat& old) {
  if (exists) return old.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Removes the temporaries `.<base>.XXXXXX` of earlier safe replaces in `directory`
// that a killed run left behind; one younger than a minute may still be in use.
void RemoveStaleTemps(const std::string& directory, const std::string& base) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + base + ".";
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = directory + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < 60) continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace

namespace detail {

void DropPendingTemp(const std::string& path) {
  for (TempSlot& slot : gTempSlots) {
    if (slot.used && path == slot.path) slot.used = 0;
  }
}

void CommitReplacement(TextFile& f) {
  // Safe replace: the new text must be complete (and, when forced, on the disk)
  // before it takes the old name.
  if (std::fflush(f.handle) != 0) Fail(f, kDiskWriteError);
  if (f.forceToDisk && fsync(fileno(f.handle)) != 0) Fail(f, kDiskWriteError);
  const int result = std::fclose(f.handle);
  f.handle = nullptr;
  if (result != 0) Fail(f, kDiskWriteError);
  if (std::rename(f.tempPath.c_str(), f.hostPath.c_str()) != 0) {
    Fail(f,
         errno == EACCES || errno == EPERM || errno == EROFS ? kFileAccessDenied : kDiskWriteError);
  }
  DropPendingTemp(f.tempPath);
  f.tempPath.clear();
  f.mode = TextMode::kClosed;
  if (!f.forceToDisk) return;
  const int dirFd = open(ParentOf(f.hostPath).c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

}  // namespace detail

using detail::DropPendingTemp;
using detail::ExistsButNotRegular;
using detail::Fail;
using detail::LoadWholeFile;
using detail::OpenDescriptorForReading;
using detail::ParentOf;
using detail::Reset;
using detail::WithoutEmptyEndLines;
using detail::WriteOpenError;
using detail::WriteRaw;

void OpenWriteSafely(TextFile& f, std::string_view name, Replaced kind) {
  Reset(f, name);
  f.forceToDisk = kind == Replaced::kUserFile;
  f.hostPath = LocateForWriting(name, false);
  if (f.hostPath.empty()) RunError(kPathNotFound, f.name);
  // A link stays a link: the new text replaces the file it points to.
  struct stat link {};
  if (lstat(f.hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* target = realpath(f.hostPath.c_str(), nullptr)) {
      f.hostPath = target;
      std::free(target);
    }
  }
  // A file that may not be written is refused, as rewriting it in place would be.
  if (access(f.hostPath.c_str(), F_OK) == 0 && access(f.hostPath.c_str(), W_OK) != 0) {
    RunError(WriteOpenError(errno), f.name);
  }
  if (ExistsButNotRegular(f.hostPath)) RunError(kFileAccessDenied, f.name);
  const std::string directory = ParentOf(f.hostPath);
  const std::string base = f.hostPath.substr(f.hostPath.rfind('/') + 1);
  if (f.forceToDisk) RemoveStaleTemps(directory, base);
  std::string temp = directory + "/." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) RunError(WriteOpenError(errno), f.name);
  AddPendingTemp(temp);
  f.tempPath = temp;
  struct stat st {};
  fchmod(fd, ReplacementPermissions(stat(f.hostPath.c_str(), &st) == 0, st));
  f.handle = fdopen(fd, "wb");
  if (f.handle == nullptr) {
    close(fd);
    Fail(f, kDiskWriteError);
  }
  f.mode = TextMode::kWrite;
}

void OpenAppendSafely(TextFile& f, std::string_view name) {
  // The file appended to, as OpenAppend finds it (an installed one is first copied
  // to the user's data directory); the new file replaces that one.
  TextFile old;
  Reset(old, name);
  old.hostPath = LocateForWriting(name, true);
  int fd = -1;
  if (const int error = OpenDescriptorForReading(old.hostPath, fd); error != 0) {
    RunError(error, old.name);
  }
  LoadWholeFile(old, fd);  // Ctrl-Z end marks are dropped
  std::string text = std::move(old.data);
  Close(old);
  // Empty lines at the end would be read as a record of their own.
  text.resize(WithoutEmptyEndLines(text));
  OpenWriteSafely(f, name);
  if (!text.empty() && text.back() == '\r') {
    text += '\n';
  } else if (!text.empty() && text.back() != '\n') {
    text += "\r\n";
  }
  WriteRaw(f, text);
  f.mode = TextMode::kAppend;
}

int TryReplaceFile(std::string_view name, std::string_view text) {
  std::string hostPath = LocateForWriting(name, false);
  if (hostPath.empty()) return ENOENT;
  struct stat link {};
  if (lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* target = realpath(hostPath.c_str(), nullptr)) {
      hostPath = target;
      std::free(target);
    }
  }
  struct stat st {};
  const bool exists = stat(hostPath.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return EISDIR;
  if (exists && access(hostPath.c_str(), W_OK) != 0) return errno;
  const std::string directory = ParentOf(hostPath);
  const std::string base = hostPath.substr(hostPath.rfind('/') + 1);
  RemoveStaleTemps(directory, base);
  std::string temp = directory + "/." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  AddPendingTemp(temp);
  fchmod(fd, ReplacementPermissions(exists, st));
  const auto fail = [&temp](int error, int openFd) {
    if (openFd >= 0) close(openFd);
    unlink(temp.c_str());
    DropPendingTemp(temp);
    return error;
  };
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno, fd);
    }
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return fail(errno, fd);
  if (close(fd) != 0) return fail(errno, -1);
  if (std::rename(temp.c_str(), hostPath.c_str()) != 0) return fail(errno, -1);
  DropPendingTemp(temp);
  const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 0;
}

void RemovePendingTempsOnSignal() {
  for (TempSlot& slot : gTempSlots) {
    if (slot.used) unlink(slot.path);
  }
}

}  // namespace dos
