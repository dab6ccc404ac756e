/*
 * Formats a number by writing its absolute value as a fixed count of decimal digits, rounding that
 * digit string by hand, then placing the point, the sign and the padding. Rounding the text, not
 * the binary value, makes halves go away from zero as the shown digits suggest. The overloads
 * differ only in how many digits they trust.
 */
#include "forecast/print_using.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace forecast {
namespace {

// The digits of magnitude × 10^decimals rounded to an integer, halves away from
// zero, working on the value's first `significant` decimal digits.
std::string ScaledDigits(double magnitude, int decimals, int significant) {
  if (magnitude == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  // 2.45 with one decimal has exponent 0, so keep is 2: "24" stays, the next digit 5 rounds it up
  // to "25".
  const int keep = exponent + 1 + decimals;  // digits before the rounding place
  if (keep < 0) return "0";
  // The first digit itself decides here: 0.05 with one decimal gives "1", later 0.1.
  if (keep == 0) return digits[0] >= '5' ? "1" : "0";
  if (keep >= static_cast<int>(digits.size())) {
    return digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  }
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) {
      digits[static_cast<std::size_t>(i)] = '0';
    }
    // All kept digits were nines: 99.96 with one decimal goes from "999" to "000", then "1000".
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  return digits;
}

std::string FormatNumber(std::string_view mask, double value, int significant) {
  const std::size_t point = mask.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
  std::string text;
  // Must come first: "inf" has no 'e' to stop the digit loop in ScaledDigits.
  if (!std::isfinite(value)) {
    text = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  } else {
    std::string digits = ScaledDigits(std::fabs(value), decimals, significant);
    // Keeps a digit before the point: "3" with one decimal becomes "03", then "0.3".
    if (static_cast<int>(digits.size()) <= decimals) {
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    text = value < 0 ? "-" + digits : digits;
  }
  if (text.size() > mask.size()) return "%" + text;
  return std::string(mask.size() - text.size(), ' ') + text;
}

}  // namespace

std::string FormatUsing(std::string_view mask, double value) {
  return FormatNumber(mask, value, 15);
}

std::string FormatUsing(std::string_view mask, float value) {
  // Seven digits hide the widening error: 0.35f is about 0.34999999 as a double, yet rounds to
  // 0.4.
  return FormatNumber(mask, static_cast<double>(value), 7);
}

std::string FormatUsing(std::string_view mask, int value) {
  return FormatNumber(mask, static_cast<double>(value), 15);
}

std::string FormatTextUsing(std::string_view mask, std::string_view text) {
  std::string out(text.substr(0, mask.size()));
  out.resize(mask.size(), ' ');
  return out;
}

}  // namespace forecast
