// The settings edits and cursor moves of the settings screen, without drawing.
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/settings_screen.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

// Changes the settings and the cursor position in memory and leaves the repainting to the caller.
// CursorAfterKey works on a copy of the cursor and returns the new one; the other functions write
// to the settings, and StepAspectGroups also to the runtime state. An aspect's angle carries two
// facts: its size tells whether it is on, its sign gives the colour class. The full size comes
// back from the reference angles in the runtime state.
bool InColumn2(const SettingsCursor& c) {
  return c.table == kMinorTable && c.column == 2;
}

// The rows of each table, by table.
constexpr int kRowsOfTable[] = {kObjectRows, kMajorRows, kMinorRows};

// The row Up wraps to and the row End goes to.
int WrapRow(const SettingsCursor& c) {
  // The table number is the index, so kRowsOfTable must keep the order of the table constants. In
  // column 2 this row has to be kCommonOrbRow, or Up from row 0 would land on an empty place.
  return kRowsOfTable[c.table] - 1;
}

// Off keeps the sign, so the colour class survives: with reference 60, Toggled turns -60 into -1
// and then back into -60. This needs AspectIsOn to report 1 and -1 as off.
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

SettingsCursor CursorAfterKey(SettingsCursor c, int scan) {
  const bool column2 = InColumn2(c);
  switch (scan) {
    case kbd::kDel:
      // Del moves like Down, except that in column 2 it returns to the top from the last aspect
      // and never enters the common orb cell.
      if (column2 && (c.row == kMinorLastRowCol2 || c.row == kCommonOrbRow)) {
        c.row = 0;
        break;
      }
      [[fallthrough]];
    case kbd::kDown:
      if (column2 && c.row == kMinorLastRowCol2) {
        c.row = kCommonOrbRow;
      } else {
        c.row = c.row >= WrapRow(c) ? 0 : c.row + 1;
      }
      break;
    case kbd::kUp:
      if (column2 && c.row == kCommonOrbRow) {
        c.row = kMinorLastRowCol2;
      } else {
        c.row = c.row <= 0 ? WrapRow(c) : c.row - 1;
      }
      break;
    case kbd::kHome:
      c.row = 0;
      break;
    case kbd::kEnd:
      c.row = column2 ? kMinorLastRowCol2 : WrapRow(c);
      break;
    case kbd::kRight:
      if (c.table == kMinorTable && c.column < 2) ++c.column;
      // The column may just have changed, so it is tested afresh instead of using column2; rows
      // below the last aspect of column 2 are pulled up to it.
      if (InColumn2(c) && c.row > kMinorLastRowCol2) c.row = kMinorLastRowCol2;
      break;
    case kbd::kLeft:
      if (c.table == kMinorTable && c.column > 0) --c.column;
      break;
    case kbd::kPgUp:
      c = {(c.table + 1) % 3, 0, 0};
      break;
    default:
      break;
  }
  return c;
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
        // Minor aspects 2 to 59 fill orb indices 7 to 64, behind the major ones.
        for (int p = kFirstMinor; p <= kLastMinor; ++p) s.aspectOrb[p + 5] = orb;
      } else {
        s.aspectOrb[MinorAspectAt(cell.column, cell.row) + 5] = orb;
        // The minor orbs may now differ, so no common value is in force any more.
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
  // Object rows and the common orb cell have no angle, and an aspect that is off is not
  // recoloured; false tells the caller that nothing changed.
  if (angle == nullptr || !AspectIsOn(*angle)) return false;
  *angle = positive ? std::fabs(reference) : -std::fabs(reference);
  return true;
}

// Four calls go through all combinations of the two groups, changing one group at a time. The
// whole group is set, which overrides aspects toggled singly; major aspect 0 is in neither list
// and keeps its state.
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
  // A stored 0 becomes -1, which is a real flip because MakeWheelFrame draws 0 like 1.
  s.wheelDirection = s.wheelDirection < 0 ? 1 : -1;
}

}  // namespace chart
