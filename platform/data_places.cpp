#include "platform/data_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "messages/files.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/package.h"
#include "platform/system_errors.h"

namespace dos {
namespace {

struct PlacesInUse {
  bool active = false;
  DataPlaces places;
};

PlacesInUse& InUse() {
  static auto* inUse = new PlacesInUse;  // never destroyed: used by the error report at exit
  return *inUse;
}

enum class FileRole { kChart, kShared, kUser };

// Read-only data delivered with the programs (names compared without case).
// NPH.DTA is not among them: it links the bodies of one chart to its houses.
constexpr std::string_view kSharedFiles[] = {
    "planet.grf", "rus.grf",  "sign.grf", "rome.grf",  "aspm.grf",  "aspj.grf",
    "aspm.dta",   "orbm.dta", "pl.txt",   "signz.txt", "conf0.dta",
};
constexpr std::string_view kUserFiles[] = {"conf.dta", "geo.dta"};
// Directories of read-only texts.
constexpr std::string_view kSharedDirs[] = {"hh/", "hhb/"};

// Turns backslashes into slashes as well, so that "HH\A.TXT" becomes "hh/a.txt" and matches the
// prefix "hh/" in RoleOf. Bytes above 0x7F stay as they are.
std::string LowerAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  return out;
}

FileRole RoleOf(std::string_view dosName) {
  const std::string name = LowerAscii(dosName);
  for (const std::string_view user : kUserFiles) {
    if (name == user) return FileRole::kUser;
  }
  for (const std::string_view shared : kSharedFiles) {
    if (name == shared) return FileRole::kShared;
  }
  for (const std::string_view dir : kSharedDirs) {
    // The name must go on after the prefix, so "hh/" alone is not a shared file.
    if (name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0) {
      return FileRole::kShared;
    }
  }
  // A name in none of the tables counts as a chart file, which keeps it in the current directory.
  return FileRole::kChart;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  // Anything but a directory counts, a FIFO or device too: such a file is found here and then
  // refused by the open in dos_file.cpp.
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates `dir` and its missing parents; 0 when it exists afterwards, else the
// errno of the step that failed.
int MakeDirs(const std::string& dir) {
  if (dir.empty()) return ENOENT;
  if (IsDir(dir)) return 0;
  const auto slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    if (const int error = MakeDirs(dir.substr(0, slash)); error != 0) return error;
  }
  if (mkdir(dir.c_str(), 0755) == 0) return 0;
  return errno == EEXIST && IsDir(dir) ? 0 : (errno == EEXIST ? ENOTDIR : errno);
}

// 0, or the errno of the step that failed (the partial copy is removed).
int CopyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return errno;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (out == nullptr) {
    const int error = errno;
    std::fclose(in);
    return error;
  }
  char buffer[65536];
  int error = 0;
  std::size_t got = 0;
  while (error == 0 && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (std::fwrite(buffer, 1, got, out) != got) error = errno != 0 ? errno : EIO;
  }
  if (error == 0 && std::ferror(in) != 0) error = EIO;
  std::fclose(in);
  if (std::fclose(out) != 0 && error == 0) error = errno;
  if (error != 0) std::remove(to.c_str());
  return error;
}

// Says on the next run-time error report which directory could not be written.
int WriteFailure(std::string_view what, const std::string& dir, int error) {
  SetRunErrorNote(std::string(what) + Utf8ToCp866(dir) + std::string(kReasonSeparator) +
                  SystemErrorText(error));
  return error;
}

// The installed copy of a file to append to, copied to `to` first; 0 or the errno.
int CopyInstalled(std::string_view dosName, const std::vector<std::string>& sharedDirs,
                  const std::string& to) {
  for (const std::string& dir : sharedDirs) {
    const std::string shared = ResolvePathIn(dir, dosName);
    if (!IsFile(shared)) continue;
    const int error = CopyFile(shared, to);
    const auto slash = to.rfind('/');
    if (error != 0)
      return WriteFailure(kCannotWriteIn, slash == std::string::npos ? "." : to.substr(0, slash),
                          error);
    return 0;
  }
  return 0;
}

// The directory of the running program.
std::string ProgramDir() {
  char path[4096];
  // readlink adds no terminating zero, so the string below is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string full(path, static_cast<std::size_t>(n));
  const auto slash = full.rfind('/');
  return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

std::string CurrentDir() {
  char path[4096];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

}  // namespace

DataPlaces InstalledDataPlaces() {
  DataPlaces places;
  const std::string package = kPackageName;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    places.userDir = std::string(xdg) + "/" + package;
  } else if (home != nullptr && home[0] == '/') {
    places.userDir = std::string(home) + "/.local/share/" + package;
  }
  // A program run from the build tree finds the tree's data as an installed one
  // finds the installed data.
  const std::string programDir = ProgramDir();
  const std::string buildDir = kBuildDir;
  if (programDir == buildDir + "/bin" && IsDir(buildDir + "/data")) {
    places.sharedDirs.push_back(buildDir + "/data");
  }
  // A program installed under another prefix than the build's (a staged install,
  // a moved tree) finds its data beside its bin directory.
  const auto slash = programDir.rfind('/');
  if (slash != std::string::npos) {
    const std::string beside = programDir.substr(0, slash) + "/share/" + package;
    if (beside != kInstalledDataDir && IsDir(beside)) places.sharedDirs.push_back(beside);
  }
  places.sharedDirs.emplace_back(kInstalledDataDir);
  return places;
}

void UseDataPlaces(const DataPlaces& places) {
  InUse().active = true;
  InUse().places = places;
}

void StopUsingDataPlaces() {
  InUse() = PlacesInUse{};
}

std::string LocateForReading(std::string_view dosName) {
  const std::string local = ResolvePath(dosName);
  const PlacesInUse& inUse = InUse();
  // An empty path means that ResolvePath refused the name (absolute, with a drive or a ".." step);
  // it is returned at once and not tried in the other places.
  if (!inUse.active || local.empty() || IsFile(local)) return local;
  if (RoleOf(dosName) == FileRole::kChart) return local;
  if (!inUse.places.userDir.empty()) {
    const std::string user = ResolvePathIn(inUse.places.userDir, dosName);
    if (IsFile(user)) return user;
  }
  for (const std::string& dir : inUse.places.sharedDirs) {
    const std::string shared = ResolvePathIn(dir, dosName);
    if (IsFile(shared)) return shared;
  }
  return local;
}

std::string LocateForWriting(std::string_view dosName, bool append, int& error) {
  error = 0;
  const std::string local = ResolvePath(dosName);
  const PlacesInUse& inUse = InUse();
  if (!inUse.active || local.empty() || IsFile(local)) return local;
  if (RoleOf(dosName) != FileRole::kUser) return local;
  if (inUse.places.userDir.empty()) {
    // No user data directory: the user's file is kept beside the chart.
    if (append) error = CopyInstalled(dosName, inUse.places.sharedDirs, local);
    return local;
  }
  const std::string user = ResolvePathIn(inUse.places.userDir, dosName);
  if (IsFile(user)) return user;
  if (const int made = MakeDirs(inUse.places.userDir); made != 0) {
    error = WriteFailure(kCannotMakeDirectory, inUse.places.userDir, made);
    return user;
  }
  if (append) error = CopyInstalled(dosName, inUse.places.sharedDirs, user);
  return user;
}

std::vector<std::string> DataFileNames() {
  std::vector<std::string> names;
  for (const std::string_view name : kSharedFiles) names.emplace_back(name);
  for (const std::string_view name : kUserFiles) names.emplace_back(name);
  return names;
}

std::vector<std::string> DataFolderNames() {
  std::vector<std::string> names;
  for (const std::string_view dir : kSharedDirs) names.emplace_back(dir.substr(0, dir.size() - 1));
  return names;
}

// RoleOf is not asked here: it would class a bare "HH" as a chart file, since its prefixes need a
// name after the slash.
std::string LocateFolderForReading(std::string_view dosName) {
  const std::string local = ResolvePath(dosName);
  const PlacesInUse& inUse = InUse();
  if (!inUse.active || local.empty() || IsDir(local)) return local;
  std::vector<std::string> dirs = inUse.places.sharedDirs;
  // The list is a copy, so putting the user's directory in front does not change the shared
  // setting.
  if (!inUse.places.userDir.empty()) dirs.insert(dirs.begin(), inUse.places.userDir);
  for (const std::string& dir : dirs) {
    const std::string shared = ResolvePathIn(dir, dosName);
    if (IsDir(shared)) return shared;
  }
  return local;
}

std::string SearchedPlacesNote(std::string_view dosName) {
  const PlacesInUse& inUse = InUse();
  if (!inUse.active || RoleOf(dosName) == FileRole::kChart) return {};
  std::string note = "searched: " + CurrentDir();
  if (!inUse.places.userDir.empty()) note += ", " + inUse.places.userDir;
  for (const std::string& dir : inUse.places.sharedDirs) note += ", " + dir;
  // Host paths are UTF-8 while the programs' texts are CP866; a character without a CP866 code
  // shows as '?'.
  return Utf8ToCp866(note);
}

}  // namespace dos
