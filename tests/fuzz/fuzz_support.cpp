#include "tests/fuzz/fuzz_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/keyboard.h"
#include "platform/runtime_error.h"

namespace fs = std::filesystem;

// The C library's list of open streams (its first entry; each has a _chain).
extern "C" std::FILE* _IO_list_all;

// The fuzz build's run-time error path, linked in place of the platform's (its unit
// defines nothing else): the program's end becomes an exception the target catches.
namespace dos {

void RunError(int code, std::string_view place) {
  throw fuzz::ProgramEnd{code, std::string(place)};
}

}  // namespace dos

namespace fuzz {
namespace {

fs::path gHome;   // where the fuzzer started: its corpus paths are relative to it
fs::path gOuter;  // <tmp>/astro-fuzz-XXXXXX
fs::path gWork;   // gOuter/work
FileSet gData;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Finding("cannot write " + path.string());
}

// What a file looked like right after the harness wrote it: a file that still
// looks so need not be written again.
struct Written {
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};
std::map<std::string, Written> gWritten;

void Write(const std::string& name, const std::string& bytes) {
  WriteBytes(gWork / name, bytes);
  struct stat st {};
  if (stat(name.c_str(), &st) != 0) Finding("cannot look at " + name);
  gWritten[name] = Written{st.st_ino, st.st_size, st.st_mtim};
}

bool Unchanged(const std::string& name) {
  const auto it = gWritten.find(name);
  struct stat st {};
  if (it == gWritten.end() || stat(name.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_ino == it->second.inode && st.st_size == it->second.size &&
         st.st_mtim.tv_sec == it->second.modified.tv_sec &&
         st.st_mtim.tv_nsec == it->second.modified.tv_nsec;
}

void RemoveOuter() {
  std::error_code ignored;
  if (!gOuter.empty()) fs::remove_all(gOuter, ignored);
}

}  // namespace

void Finding(std::string_view what) {
  std::fprintf(stderr, "FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void EnterWorkDirectory() {
  if (!gWork.empty()) return;
  const fs::path source = ASTRO_FUZZ_DATA;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.is_regular_file()) {
      gData[fs::relative(entry.path(), source).generic_string()] = ReadBytes(entry.path());
    }
  }
  if (gData.empty()) Finding("no data set in " + source.string());
  std::string pattern = (fs::temp_directory_path() / "astro-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Finding("no temporary directory");
  gOuter = pattern;
  std::atexit(RemoveOuter);
  gWork = gOuter / "work";
  for (const auto& [name, bytes] : gData) {
    fs::create_directories((gWork / name).parent_path());
    WriteBytes(gWork / name, bytes);
  }
  gHome = fs::current_path();
}

void ResetWorkDirectory(const FileSet& replaced) {
  fs::current_path(gWork);
  // Top-level names of the data set: true for a directory.
  static const std::map<std::string, bool> topLevel = [] {
    std::map<std::string, bool> names;
    for (const auto& [name, bytes] : gData) {
      const std::size_t slash = name.find('/');
      names[name.substr(0, slash)] = slash != std::string::npos;
    }
    return names;
  }();
  for (const auto& entry : fs::directory_iterator(gWork)) {
    const auto it = topLevel.find(entry.path().filename().string());
    if (it == topLevel.end() || entry.is_symlink() || entry.is_directory() != it->second) {
      fs::remove_all(entry.path());
    }
  }
  // The files to look at: the top level and every file an input replaced once
  // (the rest of the subdirectories is never written).
  static std::set<std::string> watched = [] {
    std::set<std::string> names;
    for (const auto& [name, bytes] : gData) {
      if (name.find('/') == std::string::npos) names.insert(name);
    }
    return names;
  }();
  for (const auto& [name, bytes] : replaced) {
    watched.insert(name);
    fs::create_directories((gWork / name).parent_path());
    Write(name, bytes);
    gWritten.erase(name);  // the data set's bytes are due again next time
  }
  for (const std::string& name : watched) {
    const auto it = gData.find(name);
    if (it != gData.end() && replaced.count(name) == 0 && !Unchanged(name)) Write(name, it->second);
  }
}

void CheckNothingOutside() {
  for (const auto& entry : fs::directory_iterator(gOuter)) {
    if (entry.path().filename() != "work") {
      Finding("written outside the working directory: " + entry.path().string());
    }
  }
  std::error_code error;
  if (fs::current_path(error) != gWork) Finding("the run left its working directory");
  fs::current_path(gHome);
}

std::set<int> OpenDescriptors() {
  std::set<int> open;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) Finding("cannot list /proc/self/fd");
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
  }
  open.erase(dirfd(dir));
  closedir(dir);
  return open;
}

void CloseFilesOpenedSince(const std::set<int>& before) {
  std::vector<std::FILE*> streams;
  for (std::FILE* f = _IO_list_all; f != nullptr; f = f->_chain) {
    if (fileno(f) > STDERR_FILENO && before.count(fileno(f)) == 0) streams.push_back(f);
  }
  for (std::FILE* f : streams) std::fclose(f);
  for (const int fd : OpenDescriptors()) {
    if (before.count(fd) == 0) close(fd);
  }
}

void ScriptBytes(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) kbd::ScriptKeys({data[i]});
}

}  // namespace fuzz
