// A chart data set for the forecast tests (ORG1.DTA, ORGD.DTA, NPH.DTA and
// HSYSTEM.DTA), written into the current directory.
#pragma once

#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "tests/forecast/temp_dir.h"

namespace forecast_test {

struct ChartFixture {
  std::string residenceLongitude = "39.4200";  // ORG1.DTA line 16
  std::string residenceLatitude = "47.1400";   // line 17
  std::string line24 = "END";                  // ORGD.DTA line 24
  bool localSet = false;                       // lines 25..30 follow line 24
};

inline std::string Org1Text(const ChartFixture& f) {
  return dos::Cp866(
             "Иванова Анна,родилась утром\r\n1\r\nМОСКВА\r\n3\r\n37.3015\r\n55.4500\r\n"
             "x\r\n0\r\nx\r\n0\r\n30.1900\r\n59.5700\r\nРОСТОВ-НА-ДОНУ\r\n0\r\nx\r\n")
             .str() +
         f.residenceLongitude + "\r\n" + f.residenceLatitude + "\r\n";
}

inline std::string OrgdText(const ChartFixture& f) {
  std::string text = dos::Cp866("Анна\r\n").str();
  const char* const kBodies[14] = {
      "211.5 0.02",  "271.25 0.01", "194.125 -0.03", "193.0625 0.05", "300.5 0.2",
      "15.25 0.7",   "40.75 1.2",   "348.5 -0.5",    "123.456 13.2",  "0.5 0.99",
      "60.25 -0.05", "100.5 0.11",  "200.25 0.14",   "150.125 0.0",
  };
  for (const char* body : kBodies) text += std::string(body) + "\r\n";
  text += "21.03.1985\r\n12.30\r\n";
  text += "100.5\r\n130\r\n160\r\n180\r\n200\r\n250\r\n";
  text += f.line24 + "\r\n";
  if (f.localSet) text += "110\r\n140\r\n170\r\n190\r\n210\r\nEND\r\n";
  text += "2446145.875\r\n";
  return text;
}

inline void WriteChart(const ChartFixture& f) {
  WriteFile("ORG1.DTA", Org1Text(f));
  WriteFile("ORGD.DTA", OrgdText(f));
}

// NPH.DTA with the houses of a few bodies (row = body slot, 16 numbers a row).
inline std::string NphText() {
  std::string text;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      int value = 0;
      if (row == 9 && column == 5) value = 1;                   // Sun: 5
      if (row == 8 && column == 4) value = 1;                   // Moon: 4
      if (row == 7 && (column == 3 || column == 6)) value = 1;  // Mercury: 3, 6
      text += std::to_string(value);
      text += column == 15 ? "\r\n" : ",";
    }
  }
  return text;
}

// HH and HHB with a text for every house pair and mark: "<kind> text <name>".
inline void WriteForecastTexts() {
  const char letters[] = "123456789xyz";
  for (const std::string kind : {"", "B"}) {
    std::filesystem::create_directory("HH" + kind);
    for (int p = 0; p < 12; ++p) {
      for (int n = 0; n < 12; ++n) {
        for (const char mark : {'0', '1'}) {
          const std::string name = std::string{'h', letters[p], letters[n], mark} + ".TXT";
          WriteFile("HH" + kind + "/" + name,
                    (kind.empty() ? "O text " : "B text ") + name + "\r\n");
        }
      }
    }
  }
}

inline void WriteDataSet(const ChartFixture& f = {}) {
  WriteChart(f);
  WriteFile("NPH.DTA", NphText());
  WriteFile("HSYSTEM.DTA", "1\r\n");
  WriteForecastTexts();
}

}  // namespace forecast_test
