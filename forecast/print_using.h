// Print masks of the report pages: "###" ... "######" (integers), "####.#" and
// "#####.#" (one decimal), "\      \" and "\        \" (texts of 8 and 10 characters).
//
// Numbers are right-aligned in the mask's width, a minus sign taking one place.
// Rounding is done on the number as its precision writes it (15 significant digits
// for a double, 7 for a single) with halves away from zero:
// 2.45 shows as 2.5 and -0.25 as -0.3. A negative number that rounds to zero keeps
// its sign (-0.0). A number too wide for its mask is written in full, preceded by "%".
#pragma once

#include <string>
#include <string_view>

namespace forecast {

std::string FormatUsing(std::string_view mask, double value);
std::string FormatUsing(std::string_view mask, float value);
std::string FormatUsing(std::string_view mask, int value);

// A text mask: the text cut to the mask's width or padded with blanks on the right.
std::string FormatTextUsing(std::string_view mask, std::string_view text);

}  // namespace forecast
