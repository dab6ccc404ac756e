/*
 * Turns two tab-separated text tables into checked settings and writes them out as a text file and
 * as raw tables of reals. The minor-aspect table has to be parsed first, because
 * ParseFactorySettings takes it as input and merges its angles and orbs into the settings record.
 * Errors in either table go through Fail, which throws with the offending line or entry in the
 * message, so a caller gets a complete result or none. The formatting and encoding functions work
 * on finished values and do no checks.
 */
#include "data/tools/settings_table.h"

#include <cstdio>
#include <stdexcept>

#include "data/tools/cp866_text.h"
#include "platform/real48.h"

namespace datatools {

namespace {

// Being noreturn, it lets Sign and OnOff end in a call to it without a return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

double Number(const std::string& where, const std::string& token) {
  return CellNumber(where, token);
}

int Integer(const std::string& where, const std::string& token) {
  return CellInteger(where, token);
}

int Sign(const std::string& where, const std::string& token) {
  if (token == "+") return 1;
  if (token == "-") return -1;
  Fail(where, "class must be + or -, not '" + token + "'");
}

bool OnOff(const std::string& where, const std::string& token) {
  if (token == "on") return true;
  if (token == "off") return false;
  Fail(where, "expected on or off, not '" + token + "'");
}

}  // namespace

MinorAspectTable ParseMinorAspects(std::string_view text) {
  MinorAspectTable table{};
  std::array<bool, 60> seen{};
  for (const auto& line : TableLines(text)) {
    const auto cells = SplitTabs(line);
    const std::string where = "minor aspect '" + line + "'";
    // The count is checked before a cell is read, since the code below indexes cells 0 to 5
    // directly.
    if (cells.size() != 6) Fail(where, "expected 6 tab-separated cells");
    const int index = Integer(where, cells[0]);
    if (index < 0 || index >= 60) Fail(where, "index out of 0..59");
    if (seen[index]) Fail(where, "index given twice");
    seen[index] = true;
    MinorAspect& a = table[index];
    // A "-" in the harmonic cell marks an unused entry: k, n and angle keep their zeros, but the
    // orb, class, switch and name cells must still be valid.
    if (cells[1] != "-") {
      const auto slash = cells[1].find('/');
      if (slash == std::string::npos) Fail(where, "harmonic must be k/n");
      a.k = Integer(where, cells[1].substr(0, slash));
      a.n = Integer(where, cells[1].substr(slash + 1));
      // With 2k no greater than n the angle stays within 180 degrees: 2/5 gives 144, while 3/5
      // would give 216 and is refused.
      if (a.k < 1 || a.n < 2 || 2 * a.k > a.n) Fail(where, "harmonic out of range");
      a.angle = 360.0 * a.k / a.n;
    }
    a.orb = Number(where, cells[2]);
    a.colourSign = Sign(where, cells[3]);
    a.on = OnOff(where, cells[4]);
    a.name = cells[5];
  }
  // Repeats were refused above, so finding all 60 marks set proves one line per entry.
  for (int i = 0; i < 60; ++i) {
    if (!seen[i]) Fail("minor aspects", "entry " + std::to_string(i) + " missing");
  }
  return table;
}

std::string MinorAspectLabel(const MinorAspect& aspect) {
  if (aspect.n == 0) return {};
  return std::to_string(aspect.k) + "/" + std::to_string(aspect.n);
}

// Lines may come in any order, since completeness is tested only after the last one. The first
// cell together with the cell count selects the branch, so a known word with a wrong number of
// cells ends in the final error too.
chart::ChartSettings ParseFactorySettings(std::string_view text, const MinorAspectTable& minors) {
  chart::ChartSettings s{};
  std::array<bool, 24> flagSeen{};
  std::array<bool, 7> majorSeen{};
  bool commonSeen = false, majorOnSeen = false, directionSeen = false;
  for (const auto& line : TableLines(text)) {
    const auto cells = SplitTabs(line);
    const std::string where = "settings '" + line + "'";
    const std::string& kind = cells[0];
    if (kind == "object" && cells.size() == 5) {
      // object, number, name, shown (0/1), orb
      const int u = Integer(where, cells[1]);
      if (u < 0 || u > 16) Fail(where, "object out of 0..16");
      s.showFlag[u] = Integer(where, cells[3]);
      s.objectOrb[u] = Number(where, cells[4]);
      flagSeen[u] = true;
    } else if (kind == "flag" && cells.size() == 3) {
      const int u = Integer(where, cells[1]);
      if (u < 17 || u > 23) Fail(where, "extra flag out of 17..23");
      s.showFlag[u] = Integer(where, cells[2]);
      flagSeen[u] = true;
    } else if (kind == "major" && cells.size() == 7) {
      // major, number, name, angle, class, on/off, orb
      const int k = Integer(where, cells[1]);
      if (k < 0 || k > 6) Fail(where, "major aspect out of 0..6");
      const double angle = Number(where, cells[3]);
      const int sign = Sign(where, cells[4]);
      // The sign holds the class and the magnitude holds the switch. An angle of 90 in class "-"
      // is stored as -90 when on and as -1 when off, so the class survives switching off.
      s.majorAngle[k] = sign * (OnOff(where, cells[5]) ? angle : 1.0);
      s.aspectOrb[k] = Number(where, cells[6]);
      majorSeen[k] = true;
    } else if (kind == "common_minor_orb" && cells.size() == 2) {
      s.commonMinorOrb = Number(where, cells[1]);
      commonSeen = true;
    } else if (kind == "major_on" && cells.size() == 2) {
      s.majorOn = Integer(where, cells[1]);
      majorOnSeen = true;
    } else if (kind == "wheel_direction" && cells.size() == 2) {
      s.wheelDirection = Integer(where, cells[1]);
      directionSeen = true;
    } else {
      Fail(where, "unknown or malformed line");
    }
  }
  for (int u = 0; u < 24; ++u) {
    if (!flagSeen[u]) Fail("settings", "show flag " + std::to_string(u) + " missing");
  }
  for (int k = 0; k < 7; ++k) {
    if (!majorSeen[k]) Fail("settings", "major aspect " + std::to_string(k) + " missing");
  }
  if (!commonSeen || !majorOnSeen || !directionSeen) {
    Fail("settings", "common_minor_orb, major_on and wheel_direction are required");
  }
  for (int p = 0; p < 60; ++p) {
    const MinorAspect& a = minors[p];
    // Zero is kept for unused entries, apart from the 1 or -1 of an entry switched off.
    s.minorAngle[p] = a.n == 0 ? 0.0 : a.colourSign * (a.on ? a.angle : 1.0);
    // Slots 0 to 6 of aspectOrb belong to the major aspects, so minor 2 goes to slot 7 and minor
    // 59 to slot 64. The orbs of minors 0 and 1 are not copied here.
    if (p >= 2) s.aspectOrb[p + 5] = a.orb;
  }
  return s;
}

std::string FormatSettingsFile(const chart::ChartSettings& s) {
  std::string out;
  for (const std::string& line : chart::SettingsLines(s)) out += line + "\r\n";
  return out;
}

std::string EncodeRealTable(const std::array<double, 60>& values) {
  std::string out;
  for (double v : values) {
    const dos::Real48 r = dos::EncodeReal48(v);
    // Appending with an explicit length keeps zero bytes inside a real, which a plain C string
    // append would stop at.
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return out;
}

// Gives the bare angle whatever the class or switch, unlike minorAngle in the settings record,
// where an entry switched off loses its angle.
std::array<double, 60> MinorAngles(const MinorAspectTable& minors) {
  std::array<double, 60> out{};
  for (int p = 0; p < 60; ++p) out[p] = minors[p].angle;
  return out;
}

std::array<double, 60> MinorOrbs(const MinorAspectTable& minors) {
  std::array<double, 60> out{};
  for (int p = 0; p < 60; ++p) out[p] = minors[p].orb;
  return out;
}

}  // namespace datatools
