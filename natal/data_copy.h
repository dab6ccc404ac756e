// The data files a chart directory given with --dir gets: copied from where the
// programs would read them in the current directory, each whole or not at all.
#pragma once

#include <filesystem>
#include <string>

namespace natal {

// The data files (glyphs, settings, tables, texts, geo.dta) that `dir` lacks,
// copied into it from where the programs would read them in the current
// directory: the directory itself, else the user's data, else the installed data;
// the chart files are not copied. Each file goes to a temporary name first and
// takes its own name when it is complete, so no copy is ever partial; a file left
// empty or short (by an earlier failed copy) is copied again, the user's files
// (conf.dta, geo.dta) only when empty. False with `error` (UTF-8) on a failure.
bool CopyDataFiles(const std::filesystem::path& dir, std::string& error);

// The text folder (HH, HHB) that `dir` is or lies in, of the places the texts are
// copied from; empty when none: a chart directory there would be copied into
// itself.
std::filesystem::path TextFolderHolding(const std::filesystem::path& dir);

}  // namespace natal
