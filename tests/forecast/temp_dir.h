// The temporary working directory and file helpers of the forecast tests.
#pragma once

#include "tests/support/files.h"

namespace forecast_test {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

}  // namespace forecast_test
