#include "forecast/print_using.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

namespace forecast {
namespace {

TEST(PrintUsing, NumberMasks) {
  const struct {
    const char* mask;
    double value;
    const char* text;
  } kCases[] = {
      {"###", 5, "  5"},
      {"###", -5, " -5"},
      {"###", 12.5, " 13"},  // halves away from zero
      {"###", -12.5, "-13"},
      {"###", 999, "999"},
      {"###", 1234, "%1234"},  // too wide: in full after "%"
      {"###", -100, "%-100"},
      {"####", 10, "  10"},
      {"#####", 59, "   59"},
      {"######", 29, "    29"},
      {"####.#", 0, "   0.0"},
      {"####.#", 0.25, "   0.3"},
      {"####.#", 2.45, "   2.5"},  // rounded as written, not as stored in binary
      {"####.#", -0.25, "  -0.3"},
      {"####.#", -0.04, "  -0.0"},
      {"####.#", 59.96, "  60.0"},
      {"####.#", 9999.94, "9999.9"},
      {"####.#", 9999.95, "%10000.0"},
      {"#####.#", 1234.56, " 1234.6"},
      {"#####.#", -61.5, "  -61.5"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatUsing(c.mask, c.value), c.text) << c.mask << " " << c.value;
  }
}

TEST(PrintUsing, SinglePrecisionRoundsItsOwnDigits) {
  // 1.15f is 1.14999997... in binary; written with its 7 digits it is 1.150000.
  EXPECT_EQ(FormatUsing("####.#", 1.15f), "   1.2");
  EXPECT_EQ(FormatUsing("####.#", 60.0f * 0.0125f), "   0.8");
  EXPECT_EQ(FormatUsing("###", 7), "  7");
}

TEST(PrintUsing, TextMasks) {
  // CP866 texts: one byte a letter.
  EXPECT_EQ(FormatTextUsing("\\      \\", dos::Cp866("ЛУНА")), dos::Cp866("ЛУНА    ").str());
  EXPECT_EQ(FormatTextUsing("\\      \\", dos::Cp866("МЕРКУРИЙ")), dos::Cp866("МЕРКУРИЙ").str());
  EXPECT_EQ(FormatTextUsing("\\      \\", dos::Cp866("ПРОЗЕРПИНА")), dos::Cp866("ПРОЗЕРПИ").str());
  EXPECT_EQ(FormatTextUsing("\\        \\", dos::Cp866("ПРОЗЕРПИНА")),
            dos::Cp866("ПРОЗЕРПИНА").str());
  EXPECT_EQ(FormatTextUsing("\\        \\", ""), "          ");
}

}  // namespace
}  // namespace forecast
