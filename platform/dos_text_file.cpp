// Opening, writing and closing text files, and opening host files for reading.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"
#include "platform/runtime_error.h"

namespace dos {
namespace {

using detail::ParentOf;

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Error number for a failed open for reading.
int ReadOpenError(const std::string& hostPath, int error) {
  if (hostPath.empty()) return kFileNotFound;
  if (error == ENOENT || error == ENOTDIR) {
    // ENOENT is the same for a missing file and a missing directory, so the parent decides: for
    // "DATA/A.TXT" it is file not found when DATA is a directory, else path not found.
    return IsDirectory(ParentOf(hostPath)) ? kFileNotFound : kPathNotFound;
  }
  return kFileAccessDenied;
}

void RequireOutput(TextFile& f) {
  if (f.mode == TextMode::kWrite || f.mode == TextMode::kAppend) return;
  RunError(f.mode == TextMode::kClosed ? kFileNotOpen : kFileNotOpenForOutput, f.name);
}

}  // namespace

namespace detail {

int WriteOpenError(int error) {
  if (error == ENOENT || error == ENOTDIR) return kPathNotFound;
  constexpr int kDenied[] = {EACCES, EPERM, EROFS, EISDIR, ETXTBSY};
  for (const int denied : kDenied) {
    if (error == denied) return kFileAccessDenied;
  }
  // Other errors, a full disk (ENOSPC) for one, count as failed writes.
  return kDiskWriteError;
}

// On success the caller owns fd and must close it; on failure fd is -1 and nothing is left open.
int OpenDescriptorForReading(const std::string& hostPath, int& fd) {
  fd = -1;
  if (hostPath.empty()) return kFileNotFound;
  // A directory opens too, and is refused with the other files that are not regular.
  const int opened = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) return ReadOpenError(hostPath, errno);
  struct stat st {};
  // The test is made on the open descriptor, not the path, so it judges the very file that will be
  // read.
  if (fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(opened);
    return kFileAccessDenied;
  }
  fd = opened;
  return 0;
}

int OpenForReading(const std::string& hostPath, std::FILE*& file) {
  file = nullptr;
  int fd = -1;
  if (const int error = OpenDescriptorForReading(hostPath, fd); error != 0) return error;
  // Reading blocks again (O_NONBLOCK was the only status flag set).
  fcntl(fd, F_SETFL, 0);
  file = fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds, so a failure must close it here.
  if (file == nullptr) {
    close(fd);
    return kFileAccessDenied;
  }
  return 0;
}

bool ExistsButNotRegular(const std::string& hostPath) {
  struct stat st {};
  // stat follows links, so a link to a regular file passes. A missing file gives false, which lets
  // the callers go on to create it.
  return stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

[[noreturn]] void Fail(TextFile& f, int code) {
  if (f.handle != nullptr) std::fclose(f.handle);
  f.handle = nullptr;
  if (!f.tempPath.empty()) {
    // The file is removed before its slot is released, so a signal between the two steps still
    // finds the path listed. The path is cleared last because DropPendingTemp compares against it.
    unlink(f.tempPath.c_str());
    DropPendingTemp(f.tempPath);
    f.tempPath.clear();
  }
  f.mode = TextMode::kClosed;
  RunError(code, f.name);
}

void RequireInput(TextFile& f) {
  if (f.mode == TextMode::kRead) return;
  RunError(f.mode == TextMode::kClosed ? kFileNotOpen : kFileNotOpenForInput, f.name);
}

// Takes over fd and closes it on success and failure alike. The mode is left alone; OpenRead and
// OpenReadIfPresent set it once the text is loaded.
void LoadWholeFile(TextFile& f, int fd) {
  f.data.clear();
  char buffer[65536];
  bool failed = false;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      f.data.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      // Zero bytes is the normal end of the file; only a negative result is a failure.
      failed = got < 0;
      break;
    }
  }
  close(fd);
  if (failed) RunError(kDiskReadError, f.name);
  // A Ctrl-Z at the very end marks the end of a DOS text file.
  while (!f.data.empty() && f.data.back() == '\x1A') f.data.pop_back();
  f.pos = 0;
}

void Reset(TextFile& f, std::string_view name) {
  // Closing first matters for a file open for writing: its text is flushed, or its safe replace
  // committed, before the fields return to their defaults. The name must not be a view of f.name,
  // which is emptied before the name is copied.
  if (f.mode != TextMode::kClosed) Close(f);
  f = TextFile{};
  f.name = std::string(name);
}

std::size_t WithoutEmptyEndLines(const std::string& text) {
  // When no character qualifies, npos + 1 wraps round to 0 and nothing is kept. For "ab" CR LF CR
  // LF Ctrl-Z, the last text is at index 1, so keep is 2; the CR LF that follows raises it to 4,
  // and the last three bytes are dropped.
  std::size_t keep = text.find_last_not_of("\r\n\x1A") + 1;  // 0 when none
  if (keep > 0 && keep < text.size() && (text[keep] == '\r' || text[keep] == '\n')) {
    keep += text[keep] == '\r' && keep + 1 < text.size() && text[keep + 1] == '\n' ? 2 : 1;
  }
  return keep;
}

void WriteRaw(TextFile& f, std::string_view bytes) {
  // fwrite buffers, so a full disk may only show when the stream is flushed at Close. A failure
  // here goes through Fail, which also removes the temporary file of a safe replace.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.handle) != bytes.size()) {
    Fail(f, kDiskWriteError);
  }
}

}  // namespace detail

using detail::ExistsButNotRegular;
using detail::LoadWholeFile;
using detail::OpenDescriptorForReading;
using detail::OpenForReading;
using detail::Reset;
using detail::WithoutEmptyEndLines;
using detail::WriteOpenError;
using detail::WriteRaw;

void OpenRead(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = LocateForReading(name);
  int fd = -1;
  if (const int error = OpenDescriptorForReading(f.hostPath, fd); error != 0) {
    RunError(error, f.name);
  }
  LoadWholeFile(f, fd);
  // No handle stays open while reading: the text is all in f.data, and the mode alone marks the
  // file as open.
  f.mode = TextMode::kRead;
}

bool OpenReadIfPresent(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = LocateForReading(name);
  // Reset has already left f closed, so returning here needs no clean-up.
  if (f.hostPath.empty()) return false;
  int fd = -1;
  if (const int error = OpenDescriptorForReading(f.hostPath, fd); error != 0) {
    // Not found and path not found are exactly the failures of a missing name.
    if (error == kFileNotFound || error == kPathNotFound) return false;
    RunError(error, f.name);
  }
  LoadWholeFile(f, fd);
  f.mode = TextMode::kRead;
  return true;
}

void OpenWrite(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = ResolvePath(name);
  if (f.hostPath.empty()) RunError(kPathNotFound, f.name);
  if (ExistsButNotRegular(f.hostPath)) RunError(kFileAccessDenied, f.name);
  // Opening with "wb" empties an existing file at once, so its old text is gone even if a later
  // write fails; OpenWriteSafely avoids that.
  f.handle = std::fopen(f.hostPath.c_str(), "wb");
  if (f.handle == nullptr) RunError(WriteOpenError(errno), f.name);
  f.mode = TextMode::kWrite;
}

void OpenAppend(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = LocateForWriting(name, true);
  std::FILE* file = nullptr;
  if (const int error = OpenForReading(f.hostPath, file); error != 0) RunError(error, f.name);
  // Look at the end: Ctrl-Z end marks and empty lines after the last line that
  // holds text are removed, and a last line without a line end gets one, so the
  // new text starts on a line of its own right after the old text.
  std::string tail;
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    // The whole file is collected, not just its end, so keep counts from the start of the file and
    // can be passed to truncate as the new length.
    tail.append(buffer, got);
  }
  std::fclose(file);
  const std::size_t keep = WithoutEmptyEndLines(tail);
  if (keep < tail.size()) {
    if (truncate(f.hostPath.c_str(), static_cast<off_t>(keep)) != 0) {
      RunError(WriteOpenError(errno), f.name);
    }
    // Cutting the copy the same way lets the line end test below see what the file now ends with.
    tail.resize(keep);
  }
  if (ExistsButNotRegular(f.hostPath)) RunError(kFileAccessDenied, f.name);
  f.handle = std::fopen(f.hostPath.c_str(), "ab");
  if (f.handle == nullptr) RunError(WriteOpenError(errno), f.name);
  f.mode = TextMode::kAppend;
  // A last line ending in a bare CR needs only the LF to complete the pair; one with no line end
  // gets both. An emptied file gets neither, so the new text starts at its first byte.
  if (!tail.empty() && tail.back() == '\r') {
    WriteRaw(f, "\n");
  } else if (!tail.empty() && tail.back() != '\n') {
    WriteRaw(f, "\r\n");
  }
}

void Close(TextFile& f) {
  // Neither mode holds a handle, so only the buffer is released, and closing a closed file does
  // nothing more.
  if (f.mode == TextMode::kRead || f.mode == TextMode::kClosed) {
    f.data.clear();
    f.data.shrink_to_fit();
    f.pos = 0;
    f.mode = TextMode::kClosed;
    return;
  }
  if (f.tempPath.empty()) {
    // fclose writes out what is still buffered, so its result must be checked: it may be the first
    // sign of a failed write.
    const int result = std::fclose(f.handle);
    f.handle = nullptr;
    f.mode = TextMode::kClosed;
    if (result != 0) RunError(kDiskWriteError, f.name);
    return;
  }
  // A non-empty tempPath marks a safe replace. The commit closes the handle, renames the temporary
  // file and sets the mode to closed.
  detail::CommitReplacement(f);
}

bool Exists(std::string_view name) {
  const std::string hostPath = LocateForReading(name);
  if (hostPath.empty()) return false;
  struct stat st {};
  // Errors such as EACCES count as existing, so a later OpenRead reports the real failure.
  return stat(hostPath.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool IsOpen(const TextFile& f) {
  return f.mode != TextMode::kClosed;
}

void Write(TextFile& f, std::string_view text) {
  RequireOutput(f);
  WriteRaw(f, text);
}

void WriteLine(TextFile& f, std::string_view text) {
  RequireOutput(f);
  WriteRaw(f, text);
  // The line end is a write of its own, so an empty text still gives a line.
  WriteRaw(f, "\r\n");
}

}  // namespace dos
