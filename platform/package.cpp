// The values come from the build (CMakeLists.txt of platform/).
#include "platform/package.h"

namespace dos {

const char* const kPackageName = ASTRO_PACKAGE_NAME;
const char* const kPackageVersion = ASTRO_PACKAGE_VERSION;
const char* const kInstalledDataDir = ASTRO_INSTALLED_DATA_DIR;
const char* const kBuildDir = ASTRO_BUILD_DIR;

}  // namespace dos
