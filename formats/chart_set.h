// The texts of the chart files (org1.dta, orgd.dta, hsystem.dta, st.dta, NPH.DTA)
// of a cast chart, CP866 with CR LF, in the layouts both programs read; and the
// writing of a set of files that replaces the old set only as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "astro/casting.h"

namespace natal {

struct FileText {
  std::string name;   // file name in the chart directory
  std::string bytes;  // CP866, CR LF
};

std::string FormatOrg1(const CastRequest& request, const CastChart& chart);
std::string FormatOrgd(const CastRequest& request, const CastChart& chart);
std::string FormatNph(const NphRows& rows);

// The five chart files in the order they are written.
std::vector<FileText> FormatChartSet(const CastRequest& request, const CastChart& chart);

// The chart files already present in `dir` (names matched without regard to case).
std::vector<std::string> ExistingFiles(const std::filesystem::path& dir,
                                       const std::vector<FileText>& files);

// Writes every file to a temporary file in `dir` first, flushed to the disk, then
// puts them in place one after the other, each old file moved aside first (the
// spelling of a file already there is kept). When one cannot be put in place
// (a directory of that name, say), the old files are moved back and the new ones
// removed: on failure no file of the set has been replaced, no temporary file is
// left, and `error` (UTF-8) says why.
bool WriteFileSet(const std::filesystem::path& dir, const std::vector<FileText>& files,
                  std::string& error);

}  // namespace natal
