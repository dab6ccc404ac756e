#include "natal/data_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "messages/natal.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/system_errors.h"

namespace natal {

namespace fs = std::filesystem;

namespace {

std::string Lower(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The user's own files: a copy there is theirs once it holds anything.
bool IsUserFile(const std::string& name) {
  return Lower(name) == "conf.dta" || Lower(name) == "geo.dta";
}

// Whether `target` still needs the copy of `source`: missing, empty, or (for the
// delivered data) shorter than the source.
bool NeedsCopy(const fs::path& source, const fs::path& target, bool userFile) {
  struct stat to {};
  if (::lstat(target.c_str(), &to) != 0) return errno == ENOENT;
  if (!S_ISREG(to.st_mode)) return false;  // a link or anything else is the user's choice
  if (to.st_size == 0) return true;
  struct stat from {};
  return !userFile && ::stat(source.c_str(), &from) == 0 && to.st_size < from.st_size;
}

// The bytes of `source` to a temporary file beside `target`, then renamed to
// `target`; 0 or the errno of the failed step (no temporary file is left). Not
// forced to the disk: a copy a power cut leaves empty or short is copied again by
// the next run, and the texts are hundreds of files.
int CopyWhole(const fs::path& source, const fs::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  const int out = ::mkstemp(temp.data());
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return error;
  }
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error = errno;
      break;
    }
    for (ssize_t done = 0; done < got && error == 0;) {
      const ssize_t n = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) error = n < 0 ? errno : EIO;
      if (n > 0) done += n;
    }
    if (error != 0) break;
  }
  ::close(in);
  if (error == 0) ::fchmod(out, 0644);
  if (::close(out) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

std::string CopyError(const fs::path& source, const fs::path& dir, int error) {
  return dos::Cp866ToUtf8(kCannotCopy) + source.string() + dos::Cp866ToUtf8(kInto) + dir.string() +
         ": " + dos::Cp866ToUtf8(dos::SystemErrorText(error));
}

// One file: copied when the target needs it.
bool CopyFile(const fs::path& source, const fs::path& target, bool userFile, std::string& error) {
  if (!NeedsCopy(source, target, userFile)) return true;
  if (const int e = CopyWhole(source, target); e != 0) {
    error = CopyError(source, target.parent_path(), e);
    return false;
  }
  return true;
}

// A folder of texts: every file it holds that the copy lacks.
bool CopyFolder(const fs::path& source, const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) {
    error = CopyError(source, target.parent_path(), ec.value());
    return false;
  }
  for (const auto& e : fs::recursive_directory_iterator(source, ec)) {
    // The iterator gives the paths below `source` as it was written.
    const fs::path to = target / e.path().lexically_relative(source);
    std::error_code step;
    if (e.is_directory(step)) {
      fs::create_directories(to, step);
      if (step) {
        error = CopyError(e.path(), to.parent_path(), step.value());
        return false;
      }
    } else if (e.is_regular_file(step) && !CopyFile(e.path(), to, false, error)) {
      return false;
    }
  }
  if (ec) error = CopyError(source, target.parent_path(), ec.value());
  return !ec;
}

}  // namespace

bool CopyDataFiles(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::equivalent(fs::current_path(), dir, ec)) return true;
  // The read-only data and the user's files: never a chart file.
  for (const std::string& name : dos::DataFileNames()) {
    const fs::path source = dos::LocateForReading(name);
    if (!fs::is_regular_file(source, ec)) continue;
    if (!CopyFile(source, dir / source.filename(), IsUserFile(name), error)) return false;
  }
  for (const std::string& name : dos::DataFolderNames()) {
    const fs::path source = dos::LocateFolderForReading(name);
    if (!fs::is_directory(source, ec)) continue;
    if (!CopyFolder(source, dir / source.filename(), error)) return false;
  }
  return true;
}

fs::path TextFolderHolding(const fs::path& dir) {
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(fs::absolute(dir), ec);
  for (const std::string& name : dos::DataFolderNames()) {
    const fs::path source = dos::LocateFolderForReading(name);
    if (!fs::is_directory(source, ec)) continue;
    const fs::path folder = fs::weakly_canonical(fs::absolute(source), ec);
    // `target` is `folder` or below it when the folder's steps all begin it.
    auto t = target.begin();
    bool inside = true;
    for (auto f = folder.begin(); f != folder.end() && inside; ++f, ++t) {
      inside = t != target.end() && *t == *f;
    }
    if (inside) return source;
  }
  return {};
}

}  // namespace natal
