// The package the programs belong to: its name, version and installed data.
#pragma once

namespace dos {

extern const char* const kPackageName;     // "astro-package"
extern const char* const kPackageVersion;  // "1.0.0"
// The installed read-only data, <install prefix>/share/<package>, as built.
extern const char* const kInstalledDataDir;
// The build tree the programs were built in: its bin/ holds them, its data/ the
// data they are delivered with.
extern const char* const kBuildDir;

}  // namespace dos
