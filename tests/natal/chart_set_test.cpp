// Putting a set of chart files in place: all of it or nothing.
#include "formats/chart_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

// Every entry below `dir`, hidden ones too, with the bytes of the files.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    entries[fs::relative(e.path(), dir).string()] =
        e.is_regular_file() ? ReadFile(e.path()) : std::string("<dir>");
  }
  return entries;
}

class ChartFileSet : public test_support::TempDirTest {};

TEST_F(ChartFileSet, AFailurePartWayLeavesTheOldSetAndNoTemporaryFile) {
  // An old set: one file spelled in capitals, one missing (a new name), and the
  // last name taken by a directory that holds a file, so that the last move fails
  // after the first files are in place.
  WriteFile("ORG1.DTA", "old org1\r\n");
  WriteFile("orgd.dta", "old orgd\r\n");
  fs::create_directory("NPH.DTA");
  WriteFile("NPH.DTA/keep", "keep\r\n");
  const std::vector<natal::FileText> files = {{"org1.dta", "new org1\r\n"},
                                              {"orgd.dta", "new orgd\r\n"},
                                              {"st.dta", "new st\r\n"},
                                              {"NPH.DTA", "new nph\r\n"}};
  const auto before = Tree(".");
  std::string error;
  EXPECT_FALSE(natal::WriteFileSet(".", files, error));
  EXPECT_EQ(Tree("."), before);  // st.dta is gone again, no ".natal-" directory is left
  EXPECT_NE(error.find("не удалось поставить на место ./NPH.DTA: на этом месте каталог"),
            std::string::npos)
      << error;

  // Without the directory the whole set is put in place, the old spelling kept.
  fs::remove_all("NPH.DTA");
  ASSERT_TRUE(natal::WriteFileSet(".", files, error)) << error;
  const std::map<std::string, std::string> after = {{"ORG1.DTA", "new org1\r\n"},
                                                    {"orgd.dta", "new orgd\r\n"},
                                                    {"st.dta", "new st\r\n"},
                                                    {"NPH.DTA", "new nph\r\n"}};
  EXPECT_EQ(Tree("."), after);
}

}  // namespace
