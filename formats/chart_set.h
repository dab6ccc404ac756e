// The texts of the chart files (org1.dta, orgd.dta, hsystem.dta, st.dta, NPH.DTA)
// of a cast chart, CP866 with CR LF, in the layouts both programs read; and the
// writing of a set of files that replaces the old set only as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// A value of a chart file as natal reads it back for a return: a number (blanks
// around it allowed) within [low, high], as the chart and forecast programs take
// it; anything else (no number, nan, inf, out of range) ends the program with
// their report, run-time error 106 at `file`.
double ChartValue(std::string_view text, double low, double high, std::string_view file);
// The longitude (0..360) of a body line of orgd.dta, its daily motion checked too.
double BodyLongitudeOfLine(std::string_view line, std::string_view file);

// The chart name of org1.dta's first line, as a return writes it again: the text
// before the first comma, without the codes that would end its line or its field
// (CR, ^Z, the double quote), at most 24 characters.
std::string ChartNameOfLine(std::string_view line);

// The chart files already present in `dir` (names matched without regard to case).
std::vector<std::string> ExistingFiles(const std::filesystem::path& dir,
                                       const std::vector<FileText>& files);

// Replaces the set in `dir` as one whole (ReplaceFiles of chart_journal.h): every
// program reads either all the old files or all the new ones, however the
// replacement ends. The spelling of a file already there is kept. On failure no
// file of the set has been replaced and `error` (UTF-8) says why.
bool WriteFileSet(const std::filesystem::path& dir, const std::vector<FileText>& files,
                  std::string& error);

}  // namespace natal
