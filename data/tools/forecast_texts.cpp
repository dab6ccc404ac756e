/*
 * Reads a table of forecast texts, one for each pair of houses and each mark, and turns the
 * complete set into small CP866 files. ParseForecastTextSet checks everything before it returns,
 * so BuildTextSet can walk all 12 x 12 x 2 = 288 slots without looking for gaps. Houses index the
 * set from 1, and marks are stored as 0 for "+" and 1 for "-".
 */
#include "data/tools/forecast_texts.h"

#include <set>
#include <stdexcept>

#include "data/tools/cp866_text.h"
#include "forecast/report_format.h"

namespace datatools {

namespace {

int HouseNumber(const std::string& cell, const std::string& where) {
  const int house = CellInteger(where, cell);
  if (house < 1 || house > 12) {
    throw std::runtime_error(where + ": house '" + cell + "' is not 1..12");
  }
  return house;
}

}  // namespace

ForecastTextSet ParseForecastTextSet(std::string_view source) {
  ForecastTextSet set;
  std::set<std::string> seen;
  for (const auto& line : TableLines(source)) {
    const std::string where = "forecast texts '" + line.substr(0, 40) + "'";
    const auto cells = SplitTabs(line);
    if (cells.size() != 4) throw std::runtime_error(where + ": not 4 tab-separated cells");
    const int p = HouseNumber(cells[0], where);
    const int n = HouseNumber(cells[1], where);
    if (cells[2] != "+" && cells[2] != "-") {
      throw std::runtime_error(where + ": mark is not + or -");
    }
    const int m = cells[2] == "+" ? 0 : 1;
    const std::string& text = cells[3];
    if (text.empty()) throw std::runtime_error(where + ": empty text");
    if (text.find('"') != std::string::npos) {
      throw std::runtime_error(where + ": a double quote would end the text early");
    }
    // The limit counts CP866 bytes, one per character, whereas a Cyrillic letter takes two in
    // UTF-8. Converting here also stops a character without a code before any file content is
    // built.
    if (ToCp866(text).size() > kMaxForecastTextLength) {
      throw std::runtime_error(where + ": longer than " + std::to_string(kMaxForecastTextLength) +
                               " characters");
    }
    std::string& slot = set.texts[p][n][m];
    // An empty slot means not yet filled, which works because empty texts were refused above. This
    // test precedes the duplicate search, so a line repeated in full is reported as a second text
    // for its pair.
    if (!slot.empty()) throw std::runtime_error(where + ": second text for this pair and mark");
    if (!seen.insert(text).second) throw std::runtime_error(where + ": same text as another");
    slot = text;
  }
  // Together with the slot test above, this leaves exactly one text in every slot.
  for (int p = 1; p <= 12; ++p) {
    for (int n = 1; n <= 12; ++n) {
      for (int m = 0; m < 2; ++m) {
        if (set.texts[p][n][m].empty()) {
          throw std::runtime_error("forecast texts: no text for " + std::to_string(p) + " " +
                                   std::to_string(n) + (m == 0 ? " +" : " -"));
        }
      }
    }
  }
  return set;
}

std::string TextFileName(int progressedHouse, int natalHouse, int mark) {
  return std::string("h") + forecast::HouseLetter(progressedHouse) +
         forecast::HouseLetter(natalHouse) + static_cast<char>('0' + mark) + ".TXT";
}

// The quotes and CR LF add 4 bytes: a text of 10 characters gives 14. The text itself must hold no
// double quote, which the parser has checked.
std::string TextFileContent(std::string_view utf8) {
  return "\"" + ToCp866(utf8) + "\"\r\n";
}

// Files are keyed by name, so the house letters must differ from house to house, or a later text
// would replace an earlier one.
std::map<std::string, std::string> BuildTextSet(const ForecastTextSet& set) {
  std::map<std::string, std::string> files;
  for (int p = 1; p <= 12; ++p) {
    for (int n = 1; n <= 12; ++n) {
      for (int m = 0; m < 2; ++m)
        files[TextFileName(p, n, m)] = TextFileContent(set.texts[p][n][m]);
    }
  }
  return files;
}

}  // namespace datatools
