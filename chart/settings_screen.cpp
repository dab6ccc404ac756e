// The key loop of the settings screen.
#include "chart/settings_screen.h"

#include <string>

#include "formats/settings_file.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace chart {
namespace {

constexpr int kOrbTextLength = 5;

struct Key {
  int code = 0;      // 0 for an extended key
  int extended = 0;  // its scan code
};

// Reads both halves of an extended key at once, so a scan code is never left behind to be taken
// for an ordinary key.
Key ReadScreenKey() {
  Key key;
  key.code = kbd::ReadKey();
  if (key.code == 0) key.extended = kbd::ReadKey();
  return key;
}

void MoveCursor(const ChartState& state, SettingsCursor& cursor, const SettingsCursor& to) {
  const SettingsCursor from = cursor;
  // The cursor moves before anything is drawn, because DrawSettingsCell is told where the cursor
  // is now: the old cell is redrawn as an ordinary one, then the new cell as the current one.
  cursor = to;
  if (from.table != to.table) DrawActiveTableMark(cursor);
  DrawSettingsCell(state, from, cursor);
  DrawSettingsCell(state, cursor, cursor);
}

// Up to five digits or points, echoed in colour 13; any other key ends the entry
// and is dropped.
std::string ReadOrbText(const SettingsCursor& cell) {
  ClearOrbField(cell);
  gfx::SetColor(gfx::kLightMagenta);
  std::string text;
  while (static_cast<int>(text.size()) < kOrbTextLength) {
    const Key key = ReadScreenKey();
    const bool accepted = key.code == '.' || dos::IsDigit(key.code);
    if (!accepted) break;
    text += static_cast<char>(key.code);
    int x = 0;
    int y = 0;
    // The position is counted from 1: the text already holds the new character, so the first one
    // asks for place 1.
    OrbEchoPosition(cell, static_cast<int>(text.size()), x, y);
    gfx::OutTextXY(x, y, text.substr(text.size() - 1));
  }
  return text;
}

void RedrawCommonOrbCells(const ChartState& state, const SettingsCursor& cursor) {
  DrawSettingsCell(state, {kMajorTable, 1, 0}, cursor);
  DrawSettingsCell(state, {kMajorTable, 5, 0}, cursor);
  for (int q = 0; q < 3; ++q) {
    for (int r = 0; r < kMinorRows; ++r) {
      // The third column is shorter than the other two: apart from its rows up to
      // kMinorLastRowCol2, only the common orb's own row is drawn there.
      if (q < 2 || r <= kMinorLastRowCol2 || r == kCommonOrbRow) {
        DrawSettingsCell(state, {kMinorTable, r, q}, cursor);
      }
    }
  }
  // Neighbouring minor cells share their frame lines: the cursor is drawn last.
  DrawSettingsCell(state, cursor, cursor);
}

void TypeOrb(ChartState& state, SettingsCursor& cursor) {
  const std::string text = ReadOrbText(cursor);
  // The value is stored before any redraw, since the cells are drawn from the state. What has to
  // be redrawn depends on the cell: a common orb touches many cells, a single minor orb also the
  // common orb's cell.
  StoreOrb(state.settings, cursor, dos::TextToReal(text));
  if (IsCommonOrbCell(cursor)) {
    RedrawCommonOrbCells(state, cursor);
  } else if (cursor.table == kMinorTable) {
    // A single minor orb ends the common orb.
    DrawSettingsCell(state, {kMinorTable, kCommonOrbRow, 2}, cursor);
  }
  DrawSettingsCell(state, cursor, cursor);
  // Moves on as if Down had been pressed, so a column of orbs can be filled by pressing Ins for
  // each.
  MoveCursor(state, cursor, CursorAfterKey(cursor, kbd::kDown));
}

void StepGroups(ChartState& state, const SettingsCursor& cursor) {
  const AspectGroupStep step = StepAspectGroups(state.settings, state.runtime);
  // A step that switches the major group redraws four major cells; any other step redraws the same
  // set of cells as a new common orb.
  if (step == AspectGroupStep::kMajorOff || step == AspectGroupStep::kMajorOn) {
    for (int u : {2, 3, 4, 6}) DrawSettingsCell(state, {kMajorTable, u, 0}, cursor);
  } else {
    RedrawCommonOrbCells(state, cursor);
  }
  DrawSettingsCell(state, cursor, cursor);
}

}  // namespace

// Handles one key per turn until a key sets done. Edits go straight into state.settings, so they
// stay in force after leaving; only F2 writes them to conf.dta.
void RunSettingsScreen(ChartState& state) {
  SettingsCursor cursor;
  DrawSettingsScreen(state, cursor);
  bool failureShown = false;
  for (bool done = false; !done;) {
    const Key key = ReadScreenKey();
    // A failure message stays up until the next key, which removes it and then still does its own
    // work.
    if (failureShown) {
      RestoreSaveHelpLine(state.view.glyphs);
      failureShown = false;
    }
    switch (key.code) {
      case kbd::kEsc:
      case kbd::kEnter:
        done = true;
        break;
      case '*':
        FlipWheelDirection(state.settings);
        done = true;
        break;
      case '/':
        StepGroups(state, cursor);
        break;
      case '+':
      case '-':
        // Plus and minus set the colour class of an aspect, so they do nothing in the object
        // table.
        if (cursor.table != kObjectTable) {
          SetColourClass(state.settings, state.runtime, cursor, key.code == '+');
          DrawSettingsCell(state, cursor, cursor);
        }
        break;
      case 0:
        switch (key.extended) {
          case kbd::kF2:
            // The screen closes only after a successful save; on an error it stays open with the
            // message, so the user can try again or leave without saving.
            if (const int error = TrySaveSettings(state.settings, "conf.dta"); error != 0) {
              DrawSaveFailure(state.view.glyphs, SaveFailureMessage(error));
              failureShown = true;
            } else {
              done = true;
            }
            break;
          case kbd::kF11:
            LoadSettings(state.settings, "conf0.dta");
            // Every cell may have changed, so the cursor returns to its starting cell and the
            // whole screen is redrawn.
            cursor = {};
            DrawSettingsScreen(state, cursor);
            break;
          case kbd::kDel:
            ToggleCell(state.settings, state.runtime, cursor);
            DrawSettingsCell(state, cursor, cursor);
            break;
          case kbd::kIns:
            TypeOrb(state, cursor);  // moves the cursor down itself
            break;
          default:
            break;
        }
        // Reached after every extended key, the arrows included, which pass through the default
        // case. Cells are redrawn only if CursorAfterKey gives a different position.
        if (const SettingsCursor next = CursorAfterKey(cursor, key.extended); !(next == cursor)) {
          MoveCursor(state, cursor, next);
        }
        break;
      default:
        break;
    }
  }
  gfx::ClearDevice();
  gfx::SetColor(gfx::kWhite);
}

}  // namespace chart
