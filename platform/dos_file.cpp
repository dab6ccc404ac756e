// DOS-style text and record files on the host file system.
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>

#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/runtime_error.h"

namespace dos {
namespace {

// ---------------------------------------------------------------- names

std::string Folded(std::string_view cp866) {
  return UpperCp866(cp866);
}

// Names found by reading a directory, by the directory (its device and inode) and
// the folded name: a program that opens HSYSTEM.DTA every period while the file is
// hsystem.dta reads the directory once. An entry is used only while the file it
// names is still there (a spelling that sorts first and appears later in the run is
// not looked for).
using FoundKey = std::tuple<dev_t, ino_t, std::string>;
std::map<FoundKey, std::string>& FoundEntries() {
  static std::map<FoundKey, std::string> found;
  return found;
}

// The entry of `directory` whose name equals `step` apart from case: the exact
// spelling when it exists, else the first in sorted order; empty when none.
std::string FindEntry(const std::string& directory, std::string_view step,
                      const std::string& hostStep) {
  // The exact spelling wins, so when it exists the directory need not be read.
  struct stat exact {};
  const std::string exactPath = directory.empty() ? hostStep : directory + '/' + hostStep;
  if (lstat(exactPath.c_str(), &exact) == 0 && Utf8ToCp866(hostStep) == step) return hostStep;
  const std::string wanted = Folded(step);
  struct stat where {};
  if (stat(directory.empty() ? "." : directory.c_str(), &where) != 0) return {};
  const FoundKey key{where.st_dev, where.st_ino, wanted};
  if (const auto known = FoundEntries().find(key); known != FoundEntries().end()) {
    const std::string knownPath =
        directory.empty() ? known->second : directory + '/' + known->second;
    if (lstat(knownPath.c_str(), &exact) == 0) return known->second;
    FoundEntries().erase(known);
  }
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    // An ASCII first byte is its own first character: most entries are passed over
    // on it without converting their names.
    const auto first = static_cast<unsigned char>(entry->d_name[0]);
    if (first < 0x80 && !wanted.empty() &&
        UpperCp866(first) != static_cast<unsigned char>(wanted[0])) {
      continue;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (Folded(Utf8ToCp866(name)) == wanted) matches.push_back(name);
  }
  closedir(dir);
  if (matches.empty()) return {};
  if (std::find(matches.begin(), matches.end(), hostStep) != matches.end()) return hostStep;
  const std::string first = *std::min_element(matches.begin(), matches.end());
  FoundEntries()[key] = first;
  return first;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

// Error number for a failed open for reading.
int ReadOpenError(const std::string& hostPath, int error) {
  if (hostPath.empty()) return kFileNotFound;
  if (error == ENOENT || error == ENOTDIR) {
    return IsDirectory(ParentOf(hostPath)) ? kFileNotFound : kPathNotFound;
  }
  return kFileAccessDenied;
}

// Error number for a failed create: a missing directory, a place that may not be
// written, or else a write error.
int WriteOpenError(int error) {
  if (error == ENOENT || error == ENOTDIR) return kPathNotFound;
  constexpr int kDenied[] = {EACCES, EPERM, EROFS, EISDIR, ETXTBSY};
  for (const int denied : kDenied) {
    if (error == denied) return kFileAccessDenied;
  }
  return kDiskWriteError;
}

// Where the user's file `name` is written; a user data directory that cannot be
// made, or an installed file that cannot be copied there, ends the program with
// the report, whose note names the directory and the reason.
std::string WritePlace(const TextFile& f, std::string_view name, bool append) {
  int error = 0;
  std::string path = LocateForWriting(name, append, error);
  if (error == EACCES || error == EPERM || error == EROFS) RunError(kFileAccessDenied, f.name);
  if (error != 0) RunError(kDiskWriteError, f.name);
  return path;
}

// ---------------------------------------------------------------- temporary files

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

void DropPendingTemp(const std::string& path) {
  for (TempSlot& slot : gTempSlots) {
    if (slot.used && path == slot.path) slot.used = 0;
  }
}

// ---------------------------------------------------------------- text files

[[noreturn]] void Fail(TextFile& f, int code) {
  if (f.handle != nullptr) std::fclose(f.handle);
  f.handle = nullptr;
  if (!f.tempPath.empty()) {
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

void RequireOutput(TextFile& f) {
  if (f.mode == TextMode::kWrite || f.mode == TextMode::kAppend) return;
  RunError(f.mode == TextMode::kClosed ? kFileNotOpen : kFileNotOpenForOutput, f.name);
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || IsLineEnd(c);
}

void SkipLineEnd(TextFile& f) {
  if (f.pos < f.data.size() && f.data[f.pos] == '\r') ++f.pos;
  if (f.pos < f.data.size() && f.data[f.pos] == '\n') ++f.pos;
}

// The next number token, or empty at the end of the file.
std::string_view NextToken(TextFile& f) {
  while (f.pos < f.data.size() && IsBlank(f.data[f.pos])) ++f.pos;
  const std::size_t start = f.pos;
  while (f.pos < f.data.size() && !IsBlank(f.data[f.pos])) ++f.pos;
  return std::string_view(f.data).substr(start, f.pos - start);
}

// Decimal number: optional sign, digits, optional point and fraction, optional
// exponent; at least one digit before or after the point.
bool IsDecimalNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == t.size();
}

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

// Closes f and starts it afresh for `name`; each open then finds its host path.
void Reset(TextFile& f, std::string_view name) {
  if (f.mode != TextMode::kClosed) Close(f);
  f = TextFile{};
  f.name = std::string(name);
}

// The length of a text without the empty lines (and Ctrl-Z end marks) after its
// last line that holds text; that line keeps its line end.
std::size_t WithoutEmptyEndLines(const std::string& text) {
  std::size_t keep = text.find_last_not_of("\r\n\x1A") + 1;  // 0 when none
  if (keep > 0 && keep < text.size() && (text[keep] == '\r' || text[keep] == '\n')) {
    keep += text[keep] == '\r' && keep + 1 < text.size() && text[keep + 1] == '\n' ? 2 : 1;
  }
  return keep;
}

void WriteRaw(TextFile& f, std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.handle) != bytes.size()) {
    Fail(f, kDiskWriteError);
  }
}

// ---------------------------------------------------------------- record files

// Opens a regular file for reading. A FIFO or device is refused without waiting
// on it: the open does not block, and only a regular file is kept (where the
// non-blocking flag makes no difference). Returns the run-time error code or 0.
int OpenDescriptorForReading(const std::string& hostPath, int& fd) {
  fd = -1;
  if (hostPath.empty()) return kFileNotFound;
  // A directory opens too, and is refused with the other files that are not regular.
  const int opened = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) return ReadOpenError(hostPath, errno);
  struct stat st {};
  if (fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(opened);
    return kFileAccessDenied;
  }
  fd = opened;
  return 0;
}

// The same as a stream, for the readers that go through one.
int OpenForReading(const std::string& hostPath, std::FILE*& file) {
  file = nullptr;
  int fd = -1;
  if (const int error = OpenDescriptorForReading(hostPath, fd); error != 0) return error;
  // Reading blocks again (O_NONBLOCK was the only status flag set).
  fcntl(fd, F_SETFL, 0);
  file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return kFileAccessDenied;
  }
  return 0;
}

// Something other than a regular file in place of a file to be written (a FIFO
// would block the open, a device take the text): refused before opening.
bool ExistsButNotRegular(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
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

// A name that would leave the current directory tree, by an absolute path, a drive
// or a ".." step, resolves to nothing and so is never found or created.
std::string ResolvePath(std::string_view dosName) {
  return ResolvePathIn({}, dosName);
}

std::string ResolvePathIn(const std::string& base, std::string_view dosName) {
  if (dosName.empty() || dosName.front() == '\\' || dosName.front() == '/') return {};
  if (dosName.size() >= 2 && dosName[1] == ':') return {};
  std::string path;
  bool lookUp = true;  // false once a step is missing: nothing below it exists
  std::size_t start = 0;
  while (start <= dosName.size()) {
    std::size_t end = dosName.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = dosName.size();
    const std::string_view step = dosName.substr(start, end - start);
    start = end + 1;
    if (step.empty() || step == ".") continue;
    if (step.find_first_not_of('.') == std::string_view::npos) return {};  // "..", "..."
    const std::string hostStep = Cp866ToUtf8(step);
    const std::string directory = base.empty() ? path : path.empty() ? base : base + "/" + path;
    std::string found = lookUp ? FindEntry(directory, step, hostStep) : std::string();
    if (found.empty()) {
      lookUp = false;
      found = hostStep;
    }
    if (!path.empty()) path += '/';
    path += found;
  }
  return base.empty() || path.empty() ? path : base + "/" + path;
}

void OpenRead(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = LocateForReading(name);
  int fd = -1;
  if (const int error = OpenDescriptorForReading(f.hostPath, fd); error != 0) {
    RunError(error, f.name);
  }
  LoadWholeFile(f, fd);
  f.mode = TextMode::kRead;
}

bool OpenReadIfPresent(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = LocateForReading(name);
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
  f.handle = std::fopen(f.hostPath.c_str(), "wb");
  if (f.handle == nullptr) RunError(WriteOpenError(errno), f.name);
  f.mode = TextMode::kWrite;
}

void OpenAppend(TextFile& f, std::string_view name) {
  Reset(f, name);
  f.hostPath = WritePlace(f, name, true);
  std::FILE* file = nullptr;
  if (const int error = OpenForReading(f.hostPath, file); error != 0) RunError(error, f.name);
  // Look at the end: Ctrl-Z end marks and empty lines after the last line that
  // holds text are removed, and a last line without a line end gets one, so the
  // new text starts on a line of its own right after the old text.
  std::string tail;
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    tail.append(buffer, got);
  }
  std::fclose(file);
  const std::size_t keep = WithoutEmptyEndLines(tail);
  if (keep < tail.size()) {
    if (truncate(f.hostPath.c_str(), static_cast<off_t>(keep)) != 0) {
      RunError(WriteOpenError(errno), f.name);
    }
    tail.resize(keep);
  }
  if (ExistsButNotRegular(f.hostPath)) RunError(kFileAccessDenied, f.name);
  f.handle = std::fopen(f.hostPath.c_str(), "ab");
  if (f.handle == nullptr) RunError(WriteOpenError(errno), f.name);
  f.mode = TextMode::kAppend;
  if (!tail.empty() && tail.back() == '\r') {
    WriteRaw(f, "\n");
  } else if (!tail.empty() && tail.back() != '\n') {
    WriteRaw(f, "\r\n");
  }
}

void OpenWriteSafely(TextFile& f, std::string_view name, Replaced kind) {
  Reset(f, name);
  f.forceToDisk = kind == Replaced::kUserFile;
  f.hostPath = WritePlace(f, name, false);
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
  old.hostPath = WritePlace(old, name, true);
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

void Close(TextFile& f) {
  if (f.mode == TextMode::kRead || f.mode == TextMode::kClosed) {
    f.data.clear();
    f.data.shrink_to_fit();
    f.pos = 0;
    f.mode = TextMode::kClosed;
    return;
  }
  if (f.tempPath.empty()) {
    const int result = std::fclose(f.handle);
    f.handle = nullptr;
    f.mode = TextMode::kClosed;
    if (result != 0) RunError(kDiskWriteError, f.name);
    return;
  }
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

int TryReplaceFile(std::string_view name, std::string_view text) {
  int placeError = 0;
  std::string hostPath = LocateForWriting(name, false, placeError);
  if (placeError != 0) return placeError;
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

bool Exists(std::string_view name) {
  const std::string hostPath = LocateForReading(name);
  if (hostPath.empty()) return false;
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool IsOpen(const TextFile& f) {
  return f.mode != TextMode::kClosed;
}

bool Eof(TextFile& f) {
  if (f.mode == TextMode::kClosed) RunError(kFileNotOpen, f.name);
  return f.mode != TextMode::kRead || f.pos >= f.data.size();
}

bool Eoln(TextFile& f) {
  RequireInput(f);
  return f.pos >= f.data.size() || IsLineEnd(f.data[f.pos]);
}

std::string ReadLine(TextFile& f, std::size_t maxLength) {
  RequireInput(f);
  const std::size_t start = f.pos;
  while (f.pos < f.data.size() && !IsLineEnd(f.data[f.pos])) ++f.pos;
  std::string line = f.data.substr(start, std::min(f.pos - start, maxLength));
  SkipLineEnd(f);
  return line;
}

void SkipLine(TextFile& f) {
  RequireInput(f);
  while (f.pos < f.data.size() && !IsLineEnd(f.data[f.pos])) ++f.pos;
  SkipLineEnd(f);
}

int ReadChar(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) return -1;
  return static_cast<unsigned char>(f.data[f.pos++]);
}

int PeekChar(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) return -1;
  return static_cast<unsigned char>(f.data[f.pos]);
}

double ReadReal(TextFile& f) {
  RequireInput(f);
  std::string_view token = NextToken(f);
  if (token.empty()) return 0.0;
  if (!IsDecimalNumber(token)) RunError(kInvalidNumericFormat, f.name);
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) {
    RunError(kInvalidNumericFormat, f.name);
  }
  return value;
}

std::string ReadLineToEnd(TextFile& f, std::size_t maxLength) {
  RequireInput(f);
  if (f.pos >= f.data.size()) RunError(kReadPastEnd, f.name);
  return ReadLine(f, maxLength);
}

void SkipLineToEnd(TextFile& f) {
  RequireInput(f);
  if (f.pos >= f.data.size()) RunError(kReadPastEnd, f.name);
  SkipLine(f);
}

bool SeekEof(TextFile& f) {
  RequireInput(f);
  std::size_t p = f.pos;
  while (p < f.data.size() && IsBlank(f.data[p])) ++p;
  return p >= f.data.size();
}

double ReadNumberToEnd(TextFile& f) {
  if (SeekEof(f)) RunError(kReadPastEnd, f.name);
  return ReadReal(f);
}

double ReadNumberWithin(TextFile& f, double low, double high) {
  const double value = ReadNumberToEnd(f);
  if (!(value >= low && value <= high)) RunError(kInvalidNumericFormat, f.name);
  return value;
}

long ReadIntegerToEnd(TextFile& f) {
  if (SeekEof(f)) RunError(kReadPastEnd, f.name);
  return ReadInteger(f);
}

double TextToReal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!IsDecimalNumber(text)) return 0.0;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0.0;
}

long ReadInteger(TextFile& f) {
  RequireInput(f);
  std::string_view token = NextToken(f);
  if (token.empty()) return 0;
  bool negative = false;
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (!token.empty() && token.front() == '$') {  // "$1F": a hexadecimal integer
    base = 16;
    token.remove_prefix(1);
  }
  long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
    RunError(kInvalidNumericFormat, f.name);
  }
  return negative ? -value : value;
}

void Write(TextFile& f, std::string_view text) {
  RequireOutput(f);
  WriteRaw(f, text);
}

void WriteLine(TextFile& f, std::string_view text) {
  RequireOutput(f);
  WriteRaw(f, text);
  WriteRaw(f, "\r\n");
}

void OpenRecords(RecordFile& f, std::string_view name, std::size_t recordSize) {
  if (f.handle != nullptr) Close(f);
  f = RecordFile{};
  f.name = std::string(name);
  f.recordSize = recordSize;
  if (const int error = OpenForReading(LocateForReading(name), f.handle); error != 0) {
    RunError(error, f.name);
  }
}

std::vector<std::uint8_t> ReadRecord(RecordFile& f) {
  if (f.handle == nullptr) RunError(kFileNotOpen, f.name);
  std::vector<std::uint8_t> record(f.recordSize);
  if (std::fread(record.data(), 1, record.size(), f.handle) != record.size()) {
    RunError(kDiskReadError, f.name);
  }
  return record;
}

void Close(RecordFile& f) {
  if (f.handle != nullptr) std::fclose(f.handle);
  f.handle = nullptr;
}

}  // namespace dos
