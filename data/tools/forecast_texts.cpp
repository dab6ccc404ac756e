#include "data/tools/forecast_texts.h"

#include <stdexcept>

#include "data/tools/cp866_text.h"

namespace datatools {

namespace {

std::string Fill(std::string line, const std::string& p, const std::string& n,
                 const std::string& a) {
  for (auto [key, value] : {std::pair{std::string("{p}"), p}, std::pair{std::string("{n}"), n},
                            std::pair{std::string("{a}"), a}}) {
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) {
      line.replace(at, key.size(), value);
      at += value.size();
    }
  }
  return line;
}

}  // namespace

ForecastTextTable ParseForecastTexts(std::string_view text) {
  ForecastTextTable table;
  for (const auto& line : TableLines(text)) {
    const auto cells = SplitTabs(line);
    const std::string where = "forecast texts '" + line + "'";
    if (cells.size() == 8 && cells[0] == "house") {
      const int h = std::stoi(cells[1]);
      if (h < 1 || h > 12) throw std::runtime_error(where + ": house out of 1..12");
      table.ordinaryTheme[h] = cells[2];
      table.businessTheme[h] = cells[3];
      table.ordinaryAdvice[h] = {cells[4], cells[5]};
      table.businessAdvice[h] = {cells[6], cells[7]};
    } else if (cells.size() == 4 && cells[0] == "line" && (cells[1] == "0" || cells[1] == "1")) {
      const int mark = cells[1][0] - '0';
      table.ordinaryLines[mark].push_back(cells[2]);
      table.businessLines[mark].push_back(cells[3]);
    } else {
      throw std::runtime_error(where + ": unknown or malformed line");
    }
    for (const auto& cell : cells) {
      if (cell.find('"') != std::string::npos) {
        throw std::runtime_error(where + ": a double quote would start a quoted field");
      }
    }
  }
  for (int h = 1; h <= 12; ++h) {
    if (table.ordinaryTheme[h].empty() || table.businessTheme[h].empty() ||
        table.ordinaryAdvice[h][0].empty() || table.businessAdvice[h][1].empty()) {
      throw std::runtime_error("forecast texts: house " + std::to_string(h) + " missing");
    }
  }
  for (int m = 0; m < 2; ++m) {
    if (table.ordinaryLines[m].empty()) throw std::runtime_error("forecast texts: no lines");
  }
  return table;
}

char HouseLetter(int house) {
  return house <= 9 ? static_cast<char>('0' + house) : "xyz"[house - 10];
}

std::string TextFileName(int progressedHouse, int natalHouse, int mark) {
  return std::string("h") + HouseLetter(progressedHouse) + HouseLetter(natalHouse) +
         static_cast<char>('0' + mark) + ".TXT";
}

std::map<std::string, std::string> BuildTextSet(const ForecastTextTable& table, bool business) {
  const auto& themes = business ? table.businessTheme : table.ordinaryTheme;
  const auto& templates = business ? table.businessLines : table.ordinaryLines;
  const auto& advice = business ? table.businessAdvice : table.ordinaryAdvice;
  std::map<std::string, std::string> files;
  for (int p = 1; p <= 12; ++p) {
    for (int n = 1; n <= 12; ++n) {
      for (int m = 0; m < 2; ++m) {
        std::vector<std::string> lines;
        for (const auto& t : templates[m]) {
          const std::string line = ToCp866(Fill(t, themes[p], themes[n], advice[p][m]));
          // The forecast program takes at most 255 characters of a field.
          for (std::size_t start = 0; start <= line.size();) {
            std::size_t end = line.find(',', start);
            if (end == std::string::npos) end = line.size();
            if (end - start > 255)
              throw std::runtime_error("forecast text field over 255 characters");
            start = end + 1;
          }
          lines.push_back(line);
        }
        files[TextFileName(p, n, m)] = JoinCrLf(lines);
      }
    }
  }
  return files;
}

}  // namespace datatools
