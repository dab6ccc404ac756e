// The settings edits and cursor moves of the settings screen, without drawing.
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/settings_screen.h"

namespace chart {
namespace {

bool InColumn2(const SettingsCursor& c) {
  return c.table == kMinorTable && c.column == 2;
}

// The row Up wraps to and the row End goes to.
int WrapRow(const SettingsCursor& c) {
  switch (c.table) {
    case kObjectTable:
      return kObjectRows - 1;
    case kMajorTable:
      return kMajorRows - 1;
    default:
      return kMinorRows - 1;
  }
}

double SwitchedOff(double angle) {
  return std::copysign(1.0, angle);
}

double SwitchedOn(double angle, double reference) {
  return std::copysign(std::fabs(reference), angle);
}

double Toggled(double angle, double reference) {
  return AspectIsOn(angle) ? SwitchedOff(angle) : SwitchedOn(angle, reference);
}

// Major aspects 1 and 5 (30 and 150 degrees) go with the minor group.
constexpr int kMajorOfMajorGroup[] = {2, 3, 4, 6};
constexpr int kMajorOfMinorGroup[] = {1, 5};
constexpr int kFirstMinor = 2;
constexpr int kLastMinor = 59;

}  // namespace

bool IsCommonOrbCell(const SettingsCursor& cell) {
  return InColumn2(cell) && cell.row == kCommonOrbRow;
}

void CursorDown(SettingsCursor& c) {
  if (InColumn2(c) && c.row == kMinorLastRowCol2) {
    c.row = kCommonOrbRow;
  } else if (c.row >= WrapRow(c)) {
    c.row = 0;
  } else {
    ++c.row;
  }
}

void CursorUp(SettingsCursor& c) {
  if (InColumn2(c) && c.row == kCommonOrbRow) {
    c.row = kMinorLastRowCol2;
  } else if (c.row <= 0) {
    c.row = WrapRow(c);
  } else {
    --c.row;
  }
}

void CursorHome(SettingsCursor& c) {
  c.row = 0;
}

void CursorEnd(SettingsCursor& c) {
  c.row = InColumn2(c) ? kMinorLastRowCol2 : WrapRow(c);
}

void CursorRight(SettingsCursor& c) {
  if (c.table != kMinorTable) return;
  if (c.column < 2) ++c.column;
  if (c.column == 2 && c.row > kMinorLastRowCol2) c.row = kMinorLastRowCol2;
}

void CursorLeft(SettingsCursor& c) {
  if (c.table != kMinorTable) return;
  if (c.column > 0) --c.column;
}

void NextTable(SettingsCursor& c) {
  c.table = (c.table + 1) % 3;
  c.row = 0;
  c.column = 0;
}

void CursorAfterDel(SettingsCursor& c) {
  if (InColumn2(c) && (c.row == kMinorLastRowCol2 || c.row == kCommonOrbRow)) {
    c.row = 0;
  } else {
    CursorDown(c);
  }
}

void ToggleCell(ChartSettings& s, const SettingsRuntime& rt, const SettingsCursor& cell) {
  switch (cell.table) {
    case kObjectTable:
      s.showFlag[cell.row] = s.showFlag[cell.row] != 0 ? 0 : 1;
      break;
    case kMajorTable:
      s.majorAngle[cell.row] = Toggled(s.majorAngle[cell.row], rt.majorAngleReference[cell.row]);
      break;
    default:
      if (IsCommonOrbCell(cell)) {
        if (s.commonMinorOrb > 0) s.commonMinorOrb = 0;
      } else {
        const int p = MinorAspectAt(cell.column, cell.row);
        s.minorAngle[p] = Toggled(s.minorAngle[p], rt.minorAngleReference[p]);
      }
      break;
  }
}

void StoreOrb(ChartSettings& s, const SettingsCursor& cell, double orb) {
  switch (cell.table) {
    case kObjectTable:
      s.objectOrb[cell.row] = orb;
      break;
    case kMajorTable:
      s.aspectOrb[cell.row] = orb;
      break;
    default:
      if (IsCommonOrbCell(cell)) {
        s.commonMinorOrb = orb;
        for (int k : kMajorOfMinorGroup) s.aspectOrb[k] = orb;
        for (int p = kFirstMinor; p <= kLastMinor; ++p) s.aspectOrb[p + 5] = orb;
      } else {
        s.aspectOrb[MinorAspectAt(cell.column, cell.row) + 5] = orb;
        s.commonMinorOrb = 0;
      }
      break;
  }
}

bool SetColourClass(ChartSettings& s, const SettingsRuntime& rt, const SettingsCursor& cell,
                    bool positive) {
  double* angle = nullptr;
  double reference = 0;
  if (cell.table == kMajorTable) {
    angle = &s.majorAngle[cell.row];
    reference = rt.majorAngleReference[cell.row];
  } else if (cell.table == kMinorTable && !IsCommonOrbCell(cell)) {
    const int p = MinorAspectAt(cell.column, cell.row);
    angle = &s.minorAngle[p];
    reference = rt.minorAngleReference[p];
  }
  if (angle == nullptr || !AspectIsOn(*angle)) return false;
  *angle = positive ? std::fabs(reference) : -std::fabs(reference);
  return true;
}

AspectGroupStep StepAspectGroups(ChartSettings& s, SettingsRuntime& rt) {
  const bool majorOn = s.majorOn != 0;
  const bool minorOn = rt.minorOn != 0;
  if (majorOn == minorOn) {
    // (0,0) -> (0,1) and (1,1) -> (1,0): the minor group changes.
    const bool on = !minorOn;
    rt.minorOn = on ? 1 : 0;
    for (int k : kMajorOfMinorGroup) {
      double& a = s.majorAngle[k];
      a = on ? SwitchedOn(a, rt.majorAngleReference[k]) : SwitchedOff(a);
    }
    for (int p = kFirstMinor; p <= kLastMinor; ++p) {
      double& a = s.minorAngle[p];
      a = on ? SwitchedOn(a, rt.minorAngleReference[p]) : SwitchedOff(a);
    }
    return on ? AspectGroupStep::kMinorOn : AspectGroupStep::kMinorOff;
  }
  // (1,0) -> (0,0) and (0,1) -> (1,1): the major group changes.
  const bool on = !majorOn;
  s.majorOn = on ? 1 : 0;
  for (int k : kMajorOfMajorGroup) {
    double& a = s.majorAngle[k];
    a = on ? SwitchedOn(a, rt.majorAngleReference[k]) : SwitchedOff(a);
  }
  return on ? AspectGroupStep::kMajorOn : AspectGroupStep::kMajorOff;
}

void FlipWheelDirection(ChartSettings& s) {
  s.wheelDirection = s.wheelDirection < 0 ? 1 : -1;
}

}  // namespace chart
