// The forecast texts HH\h<p><n><m>.TXT and HHB\h<p><n><m>.TXT from a table of
// house themes and line templates.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct ForecastTextTable {
  std::array<std::string, 13> ordinaryTheme;  // 1..12, UTF-8
  std::array<std::string, 13> businessTheme;
  // Advice by house and mark digit.
  std::array<std::array<std::string, 2>, 13> ordinaryAdvice;
  std::array<std::array<std::string, 2>, 13> businessAdvice;
  // Templates by mark digit (0 favourable, 1 tense), one entry per output line;
  // {p} stands for the progressed point's house theme, {n} for the natal one,
  // {a} for the advice of the progressed point's house for the mark.
  std::array<std::vector<std::string>, 2> ordinaryLines;
  std::array<std::vector<std::string>, 2> businessLines;
};

ForecastTextTable ParseForecastTexts(std::string_view text);

// House letter: '1'..'9', 'x', 'y', 'z'.
char HouseLetter(int house);

// File name "h<p><n><m>.TXT".
std::string TextFileName(int progressedHouse, int natalHouse, int mark);

// File names (without directory) to CP866 contents, CR LF, for one text set.
std::map<std::string, std::string> BuildTextSet(const ForecastTextTable& table, bool business);

}  // namespace datatools
