// The forecast texts HH\h<p><n><m>.TXT (ordinary) and HHB\h<p><n><m>.TXT (business),
// one written text per house pair and mark, from one readable source per set.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "formats/field_reader.h"

namespace datatools {

// The forecast reads a text as one field and takes at most this many characters of
// it; a longer text would be cut in the report.
constexpr std::size_t kMaxForecastTextLength = forecast::kMaxFieldLength;

// texts[p][n][m]: the text (UTF-8) for the house of the progressed point p and the
// house of the natal point n (1..12), m = 0 favourable (" +"), 1 tense (" -").
struct ForecastTextSet {
  std::array<std::array<std::array<std::string, 2>, 13>, 13> texts;
};

// Reads a source of rows "p<TAB>n<TAB>+|-<TAB>text". Throws std::runtime_error
// naming the row unless every pair and mark has exactly one text, and every text
// is non-empty, unlike every other of the set, at most kMaxForecastTextLength
// characters of CP866 and free of double quotes.
ForecastTextSet ParseForecastTextSet(std::string_view source);

// File name "h<p><n><m>.TXT".
std::string TextFileName(int progressedHouse, int natalHouse, int mark);

// One text file: the text in CP866 as one quoted field, so that its commas stay
// part of the text, and CR LF.
std::string TextFileContent(std::string_view utf8);

// File names (without directory) to their contents, all 288 of a set.
std::map<std::string, std::string> BuildTextSet(const ForecastTextSet& set);

}  // namespace datatools
