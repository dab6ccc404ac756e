/*
 * Checks how fields are read from text files, how numbers are taken from strings, and how values
 * are rounded to integers. A table pairs file contents with the reads to make on them; each row is
 * written to a file in a temporary directory, read back in order and then checked for leftover
 * input. The failure cases run in death tests, because a run-time error ends the process with the
 * error number as its exit code.
 */
#include "formats/field_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/forecast/temp_dir.h"

namespace forecast {
namespace {

using forecast_test::TempDir;
using forecast_test::WriteFile;

struct Read {
  // Selects the reader to call and which of the two members below is compared; the other is a
  // filler.
  char kind;  // 't' text field, 'n' number field
  std::string text;
  double number;
};

struct Case {
  const char* what;
  std::string content;
  std::vector<Read> reads;  // then the file must be at its end
};

// The mix of kinds matters, since text and number reads split the same input differently. In
// "number forms", abc gives 0, D works as an exponent letter like e (2D1 is 20), and -.5e-1x stops
// at the x with -0.05. Of 300 characters the first 255 are returned and the other 45 dropped, so
// the next read starts on the following line.
const Case kCases[] = {
    {"comma splits a line", "name,rest of line\r\n", {{'t', "name", 0}, {'t', "rest of line", 0}}},
    {"leading blanks skipped, trailing blanks and tabs kept",
     "  Ivan  ,\tx \t\r\n",
     {{'t', "Ivan  ", 0}, {'t', "\tx \t", 0}}},
    {"quoted text keeps its comma", "\"a, b\"  ,next\n", {{'t', "a, b", 0}, {'t', "next", 0}}},
    {"END with a blank", "END \r\nEND\r\n", {{'t', "END ", 0}, {'t', "END", 0}}},
    {"number followed by a blank", "123.5 \r\n7\n", {{'n', "", 123.5}, {'n', "", 7}}},
    {"two numbers on a line", "12.5   -0.25\r\n", {{'n', "", 12.5}, {'n', "", -0.25}}},
    {"number forms",
     "abc,1e2,2D1,.5,-.5e-1x,+3.\n",
     {{'n', "", 0}, {'n', "", 100}, {'n', "", 20}, {'n', "", 0.5}, {'n', "", -0.05}, {'n', "", 3}}},
    {"empty lines", "\r\n\n5\r", {{'t', "", 0}, {'n', "", 0}, {'n', "", 5}}},
    {"bare CR ends a line", "a\rb\r", {{'t', "a", 0}, {'t', "b", 0}}},
    {"at most 255 characters",
     std::string(300, 'x') + "\r\nnext\r\n",
     {{'t', std::string(255, 'x'), 0}, {'t', "next", 0}}},
    {"a last line without line end", "1,\"q\"", {{'n', "", 1}, {'t', "q", 0}}},
};

TEST(FieldReader, ReadsFieldsAsWritten) {
  TempDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile("FIELDS.DTA", c.content);
    dos::TextFile f;
    dos::OpenRead(f, "FIELDS.DTA");
    for (const Read& read : c.reads) {
      if (read.kind == 't') {
        EXPECT_EQ(ReadTextField(f), read.text);
      } else {
        EXPECT_DOUBLE_EQ(ReadNumberField(f), read.number);
      }
    }
    // Catches a reader that leaves part of the last field or its line end unread.
    EXPECT_TRUE(AtEnd(f));
    dos::Close(f);
  }
}

TEST(FieldReader, LeadingNumber) {
  const struct {
    const char* text;
    double value;
  } kNumbers[] = {
      {"2103.1995", 2103.1995},
      {"  12abc", 12},
      {"1.2.3", 1.2},
      {"", 0},
      {"+5", 5},
      {"1e", 1},
      {"1e+3x", 1000},
      {"-", 0},
      {".", 0},
      {"3.30  ", 3.3},
  };
  // An exponent without digits is ignored, so "1e" is 1, and a second point ends the number, so
  // "1.2.3" is 1.2.
  for (const auto& n : kNumbers) EXPECT_DOUBLE_EQ(LeadingNumber(n.text), n.value) << n.text;
}

TEST(FieldReader, RoundsHalvesToEven) {
  EXPECT_EQ(RoundToInteger(2.5, "X"), 2);
  EXPECT_EQ(RoundToInteger(3.5, "X"), 4);
  EXPECT_EQ(RoundToInteger(-2.5, "X"), -2);
  EXPECT_EQ(RoundToInteger(-2.6, "X"), -3);
  // The range applies to the rounded value: 32767.4 becomes 32767, the largest signed 16-bit
  // integer.
  EXPECT_EQ(RoundToInteger(32767.4, "X"), 32767);
}

// The run-time error report goes to standard output; death tests see standard error.
void StdoutToStderr() {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

// The text read uses up the only line, so the number read is the one that fails.
TEST(FieldReaderDeathTest, ReadingPastTheEndIsError62) {
  TempDir dir;
  WriteFile("SHORT.DTA", "only one\r\n");
  EXPECT_EXIT(
      {
        StdoutToStderr();
        dos::TextFile f;
        dos::OpenRead(f, "SHORT.DTA");
        ReadTextField(f);
        ReadNumberField(f);
      },
      testing::ExitedWithCode(62), "Runtime error 62 at SHORT.DTA");
}

// No file is opened here; the name in the report comes from the second argument.
TEST(FieldReaderDeathTest, TooLargeForSixteenBitsIsError6) {
  EXPECT_EXIT(
      {
        StdoutToStderr();
        RoundToInteger(40000, "NPH.DTA");
      },
      testing::ExitedWithCode(6), "Runtime error 6 at NPH.DTA");
}

}  // namespace
}  // namespace forecast
