// Helpers of the platform tests: a private temporary directory per test, file
// contents, and the run-time error expectation.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/files.h"
#include "tests/support/run_error.h"

namespace dos_test {

using test_support::ReadFile;
using test_support::TempDirTest;
using test_support::WriteFile;

// Names of the entries of the current directory, sorted.
inline std::string DirectoryListing(const std::filesystem::path& dir = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += n + " ";
  return out;
}

}  // namespace dos_test
