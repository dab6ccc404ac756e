// The 6-byte real of the binary data files: byte 0 the exponent biased by 129
// (0 means the value 0), bytes 1..5 a 39-bit fraction, bit 7 of byte 5 the sign.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace dos {

using Real48 = std::array<std::uint8_t, 6>;

inline double DecodeReal48(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
  fraction &= (std::uint64_t{1} << 39) - 1;
  double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), b[0] - 129);
  return (b[5] & 0x80) ? -value : value;
}

// Rounds to the nearest 6-byte real; values too small for the format become 0,
// values too large the largest one.
inline Real48 EncodeReal48(double value) {
  Real48 out{};
  if (value == 0.0 || !std::isfinite(value)) return out;
  int exponent = 0;
  double mantissa = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  // value = (2*mantissa) * 2^(exponent-1), 2*mantissa in [1, 2)
  auto fraction = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(2.0 * mantissa - 1.0, 39)));
  int biased = exponent - 1 + 129;
  if (fraction >> 39) {  // rounded up to 2.0
    fraction = 0;
    ++biased;
  }
  if (biased <= 0) return out;
  if (biased > 255) {  // too large for the format: the largest value of that sign
    biased = 255;
    fraction = (std::uint64_t{1} << 39) - 1;
  }
  out[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<std::uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (value < 0) out[5] |= 0x80;
  return out;
}

}  // namespace dos
