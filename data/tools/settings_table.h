// The factory settings and the minor-aspect table, from their readable sources,
// and the files made from them: conf0.dta / conf.dta, aspm.dta, orbm.dta.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/settings_file.h"

namespace datatools {

// One minor aspect: the angle is 360·k/n degrees (k = n = 0 for an unused entry,
// angle 0).
struct MinorAspect {
  int k = 0;
  int n = 0;
  double angle = 0;
  double orb = 0;
  int colourSign = 1;  // +1 first minor colour class, -1 second
  bool on = false;     // switched on in the factory settings
  std::string name;    // UTF-8
};

using MinorAspectTable = std::array<MinorAspect, 60>;

// Throws std::runtime_error naming the line on malformed input; every entry
// 0..59 must be given exactly once.
MinorAspectTable ParseMinorAspects(std::string_view text);

// Short label of a minor aspect as drawn in aspj.grf ("1/10"); empty when unused.
std::string MinorAspectLabel(const MinorAspect& aspect);

// The settings record of the factory table; the minor aspects supply the minor
// angles (their magnitude 1 when off, the angle when on, signed by class) and
// their orbs.
chart::ChartSettings ParseFactorySettings(std::string_view text, const MinorAspectTable& minors);

// The six-line settings file, lines ended by CR LF.
std::string FormatSettingsFile(const chart::ChartSettings& settings);

// 60 values as 6-byte reals: exactly 360 bytes.
std::string EncodeRealTable(const std::array<double, 60>& values);

std::array<double, 60> MinorAngles(const MinorAspectTable& minors);
std::array<double, 60> MinorOrbs(const MinorAspectTable& minors);

}  // namespace datatools
