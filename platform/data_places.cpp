#include "platform/data_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/package.h"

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
    if (name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0) {
      return FileRole::kShared;
    }
  }
  return FileRole::kChart;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates `dir` and its missing parents; true when it exists afterwards.
bool MakeDirs(const std::string& dir) {
  if (dir.empty() || IsDir(dir)) return IsDir(dir);
  const auto slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeDirs(dir.substr(0, slash));
  return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  char buffer[65536];
  bool ok = true;
  std::size_t got = 0;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    ok = std::fwrite(buffer, 1, got, out) == got;
  }
  ok = ok && std::ferror(in) == 0;
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  if (!ok) std::remove(to.c_str());
  return ok;
}

// The directory of the running program.
std::string ProgramDir() {
  char path[4096];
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

std::string LocateForWriting(std::string_view dosName, bool append) {
  const std::string local = ResolvePath(dosName);
  const PlacesInUse& inUse = InUse();
  if (!inUse.active || local.empty() || IsFile(local)) return local;
  if (RoleOf(dosName) != FileRole::kUser || inUse.places.userDir.empty()) return local;
  const std::string user = ResolvePathIn(inUse.places.userDir, dosName);
  if (IsFile(user)) return user;
  MakeDirs(inUse.places.userDir);
  if (append) {
    for (const std::string& dir : inUse.places.sharedDirs) {
      const std::string shared = ResolvePathIn(dir, dosName);
      if (IsFile(shared) && CopyFile(shared, user)) break;
    }
  }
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

std::string LocateFolderForReading(std::string_view dosName) {
  const std::string local = ResolvePath(dosName);
  const PlacesInUse& inUse = InUse();
  if (!inUse.active || local.empty() || IsDir(local)) return local;
  std::vector<std::string> dirs = inUse.places.sharedDirs;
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
  return Utf8ToCp866(note);
}

}  // namespace dos
