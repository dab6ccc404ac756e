/*
 * Checks that doubles survive conversion to the six-byte Real48 format and back. A table of exact
 * values pins the byte layout in both directions, random and chosen values bound the rounding
 * error, and the other tests cover a zero exponent and magnitudes beyond either end of the range.
 */
#include "platform/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

struct Real48Case {
  double value;
  // The first byte is the exponent plus 129 and the last holds the sign above the top fraction
  // bits: 30 is 1.875 * 2^4, giving 0x85 and 0x70.
  dos::Real48 bytes;
};

// The format's worked examples; exact both ways.
const Real48Case kExamples[] = {
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},    {30.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x70}},
    {-150.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0x96}}, {500.0, {0x89, 0x00, 0x00, 0x00, 0x00, 0x7A}},
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(Real48, WorkedExamplesBothWays) {
  for (const auto& c : kExamples) {
    EXPECT_EQ(dos::EncodeReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(dos::DecodeReal48(c.bytes.data()), c.value) << c.value;
  }
}

TEST(Real48, ZeroExponentIsZeroWhateverTheFraction) {
  const dos::Real48 bytes = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
  EXPECT_EQ(dos::DecodeReal48(bytes.data()), 0.0);
}

// A 39-bit fraction rounded to nearest: relative error at most 2^-40; 2^-39 allowed.
TEST(Real48, RoundTripKeepsThirtyNineBits) {
  std::mt19937_64 random(866);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-100, 100);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::ldexp(mantissa(random), exponent(random)) * (i % 2 ? -1 : 1);
    const dos::Real48 bytes = dos::EncodeReal48(value);
    const double back = dos::DecodeReal48(bytes.data());
    ASSERT_LE(std::fabs(back - value), std::ldexp(std::fabs(value), -39)) << value;
  }
  for (double value : {0.1, 1.0 / 3.0, 23.4392911, 359.999999, 1e-30, 1e30}) {
    const dos::Real48 bytes = dos::EncodeReal48(value);
    EXPECT_LE(std::fabs(dos::DecodeReal48(bytes.data()) - value), std::ldexp(value, -39));
  }
}

TEST(Real48, OutOfRangeValues) {
  // Too small a magnitude encodes as zero; too large a one is held at the largest value, whose
  // exponent is 0xFF - 129 = 126.
  EXPECT_EQ(dos::EncodeReal48(1e-50), (dos::Real48{0, 0, 0, 0, 0, 0}));
  const dos::Real48 largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(dos::EncodeReal48(1e50), largest);
  EXPECT_EQ(dos::DecodeReal48(largest.data()), std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
}

}  // namespace
