// The run-time error report expected from a death test: "Runtime error N at PLACE".
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace test_support {

// The report line as a regular expression (the place may hold '.' or '\\').
inline std::string RunErrorPattern(int code, const std::string& place) {
  std::string out = "^Runtime error " + std::to_string(code) + " at ";
  for (char c : place) {
    if (std::string_view(".\\[](){}*+?^$|").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out + "\n$";
}

}  // namespace test_support

// The report goes to standard output; the death test reads standard error, so the
// child sends its standard output there.
#define EXPECT_RUN_ERROR(statement, code, place) \
  EXPECT_EXIT(                                   \
      {                                          \
        dup2(STDERR_FILENO, STDOUT_FILENO);      \
        statement;                               \
      },                                         \
      ::testing::ExitedWithCode(code), ::test_support::RunErrorPattern(code, place))
