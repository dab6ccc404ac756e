// The natal program's end-to-end tests: a copy of the data directory to cast in,
// and the example chart they cast.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "natal/program.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/keyboard_script.h"
#include "tests/support/files.h"

namespace natal_test {

namespace fs = std::filesystem;
using test_support::ReadFile;

inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
  }
  return files;
}

// Keys for the questions: each answer typed and ended by Enter; "\x1b" is Esc.
inline std::string Answers(const std::vector<std::string>& answers) {
  std::string keys;
  for (const auto& a : answers) keys += a == "\x1b" ? a : dos::Utf8ToCp866(a) + "\r";
  return keys;
}

// natal with the options `args`, the keys scripted; its exit status.
inline int RunWithScript(const std::string& keys, std::vector<const char*> args = {}) {
  kbd::ScriptText(keys);
  std::vector<char*> argv{const_cast<char*>("natal")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  return natal::NatalMain(static_cast<int>(argv.size() - 1), argv.data());
}

class NatalProgram : public test_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    for (const auto& e : fs::directory_iterator(ASTRO_DATA_DIR)) {
      fs::copy(e.path(), dir_ / e.path().filename(), fs::copy_options::recursive);
    }
    kbd::ScriptClear();
  }
  // NatalMain turns the data places on; the next test starts without them.
  void TearDown() override {
    dos::StopUsingDataPlaces();
    TempDirTest::TearDown();
  }
  // The moment of the first manned space flight, 12 April 1961, 9:07 Moscow time,
  // as a birth in Moscow of a resident of Kazan (both places of the delivered
  // geo.dta), Placidus houses.
  static natal::NatalOptions Example() {
    natal::NatalOptions o;
    o.name = "ИВАНОВ ИВАН";
    o.date = "12.04.1961";
    o.time = "09.07";
    o.place = "Москва";
    o.residence = "КАЗАНЬ";
    o.houses = "2";
    o.zone = "3";
    o.force = true;
    return o;
  }
};

}  // namespace natal_test
