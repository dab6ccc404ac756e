// The full-screen editor of the chart settings (U key): the edits as functions over
// the settings record and a cursor record, the cell drawing, and the key loop.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_state.h"

namespace chart {

// Clears the screen on entry and on exit and leaves the drawing colour at 15.
// A failed F2 keeps the screen, the edits and the old conf.dta, and shows why in
// place of the help line of F2 until the next key.
void RunSettingsScreen(ChartState& state);

// The message of a failed save of conf.dta for the errno of the failure (CP866).
std::string SaveFailureMessage(int error);
// Shows `message` in light red in place of the help line at y 40 / brings that
// help line back.
void DrawSaveFailure(const GlyphImages& glyphs, std::string_view message);
void RestoreSaveHelpLine(const GlyphImages& glyphs);

// --- Cursor ---------------------------------------------------------------------

enum SettingsTable : int { kObjectTable = 0, kMajorTable = 1, kMinorTable = 2 };

constexpr int kObjectRows = 17;        // rows 0..16
constexpr int kMajorRows = 7;          // rows 0..6
constexpr int kMinorRows = 20;         // rows 0..19 in columns 0 and 1
constexpr int kMinorLastRowCol2 = 17;  // column 2 holds rows 0..17 ...
constexpr int kCommonOrbRow = 19;      // ... and the common-orb cell (row 18 does not exist)

// Also names a cell: the table, its row and (minor table only) its column.
struct SettingsCursor {
  int table = kObjectTable;
  int row = 0;
  int column = 0;
  bool operator==(const SettingsCursor&) const = default;
};

bool IsCommonOrbCell(const SettingsCursor& cell);
// Minor aspect p shown in column q, row r of the minor table.
inline int MinorAspectAt(int column, int row) {
  return 20 * column + row + 2;
}

// Where an extended key (its scan code) moves the cursor; other keys leave it.
//   Down: past the last row to 0; 17 -> 19 in minor column 2. Up: the reverse.
//   Home: row 0. End: 16, 6, 19, or 17 in minor column 2.
//   Right, Left: the minor table only. PgUp: objects -> major -> minor -> objects.
//   Del: as Down, but from row 17 or 19 of minor column 2 to row 0.
SettingsCursor CursorAfterKey(SettingsCursor cursor, int scan);

// --- Edits ----------------------------------------------------------------------

// An aspect angle of magnitude exactly 1 means "off"; the sign is the colour class.
inline bool AspectIsOn(double angle) {
  return angle != 1.0 && angle != -1.0;
}

// Del: flips the object or switches the aspect under the cursor on (from its
// reference angle) or off, keeping the sign; on the common-orb cell it clears a
// positive common orb.
void ToggleCell(ChartSettings& settings, const SettingsRuntime& runtime,
                const SettingsCursor& cell);

// Ins: stores a typed orb for the cell. On the common-orb cell the orb goes to every
// minor aspect and major aspects 1 and 5; a single minor orb ends the common orb.
void StoreOrb(ChartSettings& settings, const SettingsCursor& cell, double orb);

// + / -: the positive or negative colour class for an aspect that is on. False when
// nothing changed (objects, an aspect that is off, the common-orb cell).
bool SetColourClass(ChartSettings& settings, const SettingsRuntime& runtime,
                    const SettingsCursor& cell, bool positive);

// "/": (majorOn, minorOn) steps (1,0) -> (0,0) -> (0,1) -> (1,1) -> (1,0), one of the
// two changing each time, and the aspects of that group follow.
enum class AspectGroupStep { kMajorOff, kMinorOn, kMajorOn, kMinorOff };
AspectGroupStep StepAspectGroups(ChartSettings& settings, SettingsRuntime& runtime);

// *: +1 when the direction was negative, otherwise -1.
void FlipWheelDirection(ChartSettings& settings);

// --- Drawing --------------------------------------------------------------------

// Text in 8-pixel cells in the current colour: the Cyrillic capitals with a Latin
// look-alike as that character (З as 3, Ы as bI, Ь as b), every other Cyrillic
// capital as its rus.grf image two pixels higher.
void DrawSettingsText(const GlyphImages& glyphs, int x, int y, std::string_view cp866);

// The whole screen as on entry, with the cursor.
void DrawSettingsScreen(const ChartState& state, const SettingsCursor& cursor);
// The colour-13 mark around the heading of the active table and the two titles.
void DrawActiveTableMark(const SettingsCursor& cursor);
// One cell in its normal form, or in cursor form when it is the cursor's cell.
void DrawSettingsCell(const ChartState& state, const SettingsCursor& cell,
                      const SettingsCursor& cursor);
// Clears the orb text of the cell before an orb is typed there.
void ClearOrbField(const SettingsCursor& cell);
// Where the i-th typed orb character (i = 1..5) is echoed.
void OrbEchoPosition(const SettingsCursor& cell, int i, int& x, int& y);

}  // namespace chart
