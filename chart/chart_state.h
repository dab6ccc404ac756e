// Program-wide state of the chart program, alive for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/bodies.h"
#include "astro/houses/cusp_set.h"
#include "formats/settings_file.h"

namespace chart {

using houses::CuspSet;

constexpr int kBodyCount = astro::kChartBodyCount;
constexpr int kPointCount = 26;
constexpr double kHiddenPoint = 500.0;

struct Body {
  double longitude = 0;
  double dailyMotion = 0;  // negative: retrograde
};

enum class ChartMode { kNatal, kLocal };

// Glyph images as loaded from the six .grf files (image blocks, image_block.h);
// index = image number, unused indexes stay empty.
struct GlyphImages {
  std::array<std::vector<std::uint8_t>, 24> planet;
  std::array<std::vector<std::uint8_t>, 34> rus;   // 1..33
  std::array<std::vector<std::uint8_t>, 13> sign;  // 1..12 signs, 0 the 13th record
  std::array<std::vector<std::uint8_t>, 13> rome;  // 1..12
  std::array<std::vector<std::uint8_t>, 7> aspm;   // 0..6
  std::array<std::vector<std::uint8_t>, 60> aspj;  // 0..59
};

// The aspect table of the chart screen: 65 entries built from the settings.
using AspectTable = std::array<double, 65>;

struct ChartState {
  int houseSystem = 1;          // low byte of hsystem.dta
  std::string houseSystemName;  // CP866
  std::string chartName;
  std::string birthPlace;
  std::string residencePlace;  // empty when equal to the birth place
  std::string typedPlace;
  double timeZone = 0;
  std::string dateLine;
  int year = 0;                                      // characters 7..10 of the date line
  int returnKind = 0;                                // 0 ordinary, 1 solar, 2 lunar
  double chartTime = 0;                              // H.MMSS
  double chartTimeAsRead = 0;                        // kept for resets
  std::array<double, kBodyCount> longitudeAsRead{};  // kept for the midheaven correction
  double julianDay = 0;
  std::array<Body, kBodyCount> bodies{};
  CuspSet natalCusps{};
  CuspSet fileNatalCusps{};
  CuspSet localCusps{};
  CuspSet currentCusps{};
  bool localSetPresent = false;
  ChartMode mode = ChartMode::kNatal;
  double obliquity = 0;  // radians

  ChartSettings settings;
  SettingsRuntime runtime;
  AspectTable aspects{};
  std::array<double, kPointCount> points{};    // the PointTable
  std::array<int, kBodyCount> sortedBodies{};  // S: shown bodies by longitude, then hidden

  std::array<std::string, 31> plText;
  std::array<std::string, 13> signText;  // 1..12
  std::array<double, 60> orbTable{};     // orbm.dta

  GlyphImages glyphs;
  int centreX = 374;
  int centreY = 239;

  int passCount = 0;  // chart passes drawn so far
};

// Glyph index in planet.grf of body k (0..13).
inline int BodyGlyph(int body) {
  return body <= 9 ? body : (body == 10 ? 11 : body + 2);
}

}  // namespace chart
