// A small chart data set written into a private temporary directory per test, and
// the run-time error expectation of the chart program's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/image_block.h"
#include "platform/real48.h"
#include "tests/support/files.h"
#include "tests/support/run_error.h"

namespace chart_test {

using test_support::ReadFile;
using test_support::WriteFile;

// Lines joined with CR LF, the last one ended too.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

constexpr auto kBirthPlace = dos::Cp866("МОСКВА");
constexpr auto kResidence = dos::Cp866("КИЕВ");

// org1.dta: 17 lines, name "IVANOV" before the comma, zone 3.
inline std::vector<std::string> PersonLines() {
  return {"IVANOV,IVAN PETROVICH",
          "1",
          kBirthPlace.str(),
          "3",
          "37.3700",
          "55.4500",
          "X",
          "0",
          "X",
          "0",
          "30.3000",
          "50.2700",
          kResidence.str(),
          "0",
          "X",
          "200",
          "0"};
}

// orgd.dta with a local cusp set: bodies k at 20k + 5 degrees, daily motion 1 except
// body 3 retrograde (-0.02) and body 4 stationary (0).
inline std::vector<std::string> ChartLines() {
  std::vector<std::string> lines{"PETROV"};
  for (int k = 0; k < 14; ++k) {
    const char* motion = k == 3 ? "-0.02" : (k == 4 ? "0" : "1.0");
    lines.push_back(std::to_string(20 * k + 5) + " " + motion);
  }
  lines.insert(lines.end(), {"21.03.1995", "12.3045", "100.5", "130", "160", "190", "220", "250",
                             "105.25", "135", "165", "195", "225", "255", "END", "2449797.9"});
  return lines;
}

// The line index of orgd.dta line n (1-based).
constexpr std::size_t ChartLine(int n) {
  return static_cast<std::size_t>(n - 1);
}

// conf.dta in the six-line layout: everything shown, orbs 6, majors 0..180.
inline std::string SettingsText() {
  std::string out;
  for (int i = 0; i < 24; ++i) out += " 1";
  out += "\r\n";
  for (int i = 0; i < 17; ++i) out += "  6.0";
  out += "\r\n    0   30   60   90  120 -150  180\r\n";
  for (int i = 0; i < 60; ++i) out += i < 2 ? "    0.000" : "    1.000";
  out += "\r\n";
  for (int i = 0; i < 65; ++i) out += "  5.0";
  out += "\r\n  0.0 1 -1\r\n";
  return out;
}

// 60 six-byte reals: entry i = base + i.
inline std::string RealTable(double base, std::size_t bytes = 360) {
  std::string out;
  for (int i = 0; i < 60; ++i) {
    const dos::Real48 r = dos::EncodeReal48(base + i);
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  out.resize(bytes, '\x81');
  return out;
}

// A glyph record whose top row carries its record number (1-based) in binary,
// leftmost pixel the lowest bit, colour 15.
inline std::string GlyphRecord(int width, int height, int record) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
  for (int bit = 0; bit < 8 && bit < width; ++bit) {
    if (record & (1 << bit)) pixels[static_cast<std::size_t>(bit)] = 15;
  }
  const auto image = gfx::EncodeImage(width, height, pixels);
  return {image.begin(), image.end()};
}

inline int GlyphRecordNumber(const std::vector<std::uint8_t>& image) {
  if (image.empty()) return -1;
  int record = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (gfx::ImagePixel(image.data(), bit, 0) != 0) record |= 1 << bit;
  }
  return record;
}

inline std::string GlyphFile(int width, int height, int records) {
  std::string out;
  for (int r = 1; r <= records; ++r) out += GlyphRecord(width, height, r);
  return out;
}

inline void WriteChartData() {
  WriteFile("hsystem.dta", "1\r\n");
  WriteFile("conf.dta", SettingsText());
  WriteFile("org1.dta", Lines(PersonLines()));
  WriteFile("orgd.dta", Lines(ChartLines()));
  std::vector<std::string> pl, signs;
  for (int i = 0; i < 31; ++i) pl.push_back("PL " + std::to_string(i));
  for (int i = 1; i <= 12; ++i) signs.push_back("SIGN " + std::to_string(i));
  WriteFile("pl.txt", Lines(pl));
  WriteFile("signz.txt", Lines(signs));
  WriteFile("aspm.dta", RealTable(100));
  WriteFile("orbm.dta", RealTable(1));
  // The places of the chart, so that casting houses asks for no coordinates.
  WriteFile("st.dta", "11.8\r\n");
  WriteFile("geo.dta", Lines({kBirthPlace.str(), "  37.37  55.45", "  37", kResidence.str(),
                              "  30.31  50.27", "  31"}));
}

inline void WriteGlyphFiles() {
  WriteFile("planet.grf", GlyphFile(14, 20, 24));
  WriteFile("rus.grf", GlyphFile(11, 10, 33));
  WriteFile("sign.grf", GlyphFile(14, 20, 13));
  WriteFile("rome.grf", GlyphFile(17, 10, 12));
  WriteFile("aspm.grf", GlyphFile(15, 13, 7));
  WriteFile("aspj.grf", GlyphFile(34, 11, 60));
}

// Each test runs in a fresh temporary directory holding the chart data set.
class ChartDirTest : public test_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteChartData();
    WriteGlyphFiles();
  }
};

}  // namespace chart_test
