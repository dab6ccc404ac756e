// Twelve house cusps in degrees: entry k is the cusp of house k (entry 0 holds no
// cusp and is carried through unchanged).
#pragma once

#include <array>

namespace houses {

using CuspSet = std::array<double, 13>;

}  // namespace houses
