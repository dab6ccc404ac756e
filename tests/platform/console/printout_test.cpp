/*
 * Checks how PaperLayout turns CR LF text into pages of a given width and length. Each test lays
 * out a text, splits the result into lines and compares them by position, so padding and page
 * numbers are checked along with the text. The first test stays on one page and varies the
 * wrapping; the second fixes the width and runs over several pages.
 */
#include "platform/console/printout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace prn {
namespace {

std::vector<std::string> Lines(const std::string& paper) {
  std::vector<std::string> lines;
  std::istringstream in(paper);
  for (std::string line; std::getline(in, line);) {
    // getline stops at LF and leaves the CR on the line, where it would spoil the comparisons and
    // add one to the width.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(PaperLayoutTest, LinesBrokenAtBlanksWithinTheWidth) {
  const struct {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;  // before the page's padding and number
  } kCases[] = {
      {"short lines stay", "ab cd\r\nef\r\n", 20, {"ab cd", "ef"}},
      {"broken at the last blank", "aaaa bbbb cccc dddd\r\n", 10, {"aaaa bbbb", "cccc dddd"}},
      {"blank exactly at the width", "aaaaaaaaa bbbb\r\n", 9, {"aaaaaaaaa", "bbbb"}},
      {"indent kept", "  + 1.1.1995 word word word\r\n", 20, {"  + 1.1.1995 word", "  word word"}},
      {"a word wider than the line is cut",
       "abcdefghijklmnopqrstuvwxyz\r\n",
       20,
       {"abcdefghijklmnopqrst", "uvwxyz"}},
      {"an empty line stays", "a\r\n\r\nb\r\n", 20, {"a", "", "b"}},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string> lines = Lines(PaperLayout(c.text, c.width, 60));
    ASSERT_EQ(lines.size(), 60u) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.name;
    for (std::size_t i = c.lines.size(); i < 59; ++i) EXPECT_EQ(lines[i], "") << c.name;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.width)) << c.name;
    }
  }
}

TEST(PaperLayoutTest, NumberedPagesWithFormFeeds) {
  std::string text;
  for (int i = 1; i <= 130; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::string paper = PaperLayout(text, 80, 60);
  // 58 lines a page: pages 1, 2 and 3, two form feeds between them.
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff = paper.find('\f'); ff != std::string::npos; ff = paper.find('\f', start)) {
    pages.push_back(paper.substr(start, ff - start));
    start = ff + 1;
  }
  // No form feed follows the last page, so it is what remains; a closing one would make a fourth,
  // empty page.
  pages.push_back(paper.substr(start));
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string> lines = Lines(pages[p]);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], "line " + std::to_string(58 * p + 1));
    EXPECT_EQ(lines[58], "");
    // Centred: (80 - 5) / 2 = 37 blanks before the five characters of "- 1 -".
    EXPECT_EQ(lines[59], std::string(37, ' ') + "- " + std::to_string(p + 1) + " -");
  }
  EXPECT_EQ(PaperLayout(""), "");
}

}  // namespace
}  // namespace prn
