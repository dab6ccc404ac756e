// DOS names on the host file system: each step of a name matched case-insensitively.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"

namespace dos {
namespace {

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

}  // namespace

namespace detail {

std::string ParentOf(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

}  // namespace detail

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

}  // namespace dos
