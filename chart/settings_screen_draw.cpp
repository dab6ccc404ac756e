// Drawing of the settings screen: help lines, headings and the cells of the three
// tables, each cell repainted on its own.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_screen.h"
#include "chart/glyph_draw.h"
#include "chart/settings_screen.h"
#include "formats/settings_file.h"
#include "messages/chart.h"
#include "platform/graphics.h"
#include "platform/value_table.h"

namespace chart {
namespace {

// Paints the settings screen from the chart state and the cursor passed in, and keeps no state of
// its own. DrawSettingsScreen clears the screen, paints the help, headings and mark, then sends
// the cells through DrawSettingsCell, which picks the painter for the table. A single cell can be
// repainted the same way, because each painter first blanks the area it draws in. The pixel
// positions are fixed numbers, so the cell painters, ClearOrbField and OrbEchoPosition have to be
// changed together.
constexpr int kCursorColour = gfx::kLightMagenta;
constexpr int kCursorFill = gfx::kLightBlue;

void FillBar(int x1, int y1, int x2, int y2, int colour) {
  gfx::SetFillStyle(gfx::kSolidFill, colour);
  gfx::Bar(x1, y1, x2, y2);
}

void Outline(int x1, int y1, int x2, int y2, int colour) {
  gfx::SetColor(colour);
  gfx::Rectangle(x1, y1, x2, y2);
}

void Text(int x, int y, int colour, std::string_view text) {
  gfx::SetColor(colour);
  gfx::OutTextXY(x, y, text);
}

// A number that is wider than its field (an orb of 100 or more) loses the characters
// that would reach into the next table or column.
void FieldText(int x, int y, int colour, std::string_view text, int right) {
  // The clipping viewport starts at (0, 0), so x and y keep their screen meaning and only the
  // right edge cuts the text. The full-screen viewport has to come back afterwards, or later
  // drawing would be cut at the same edge.
  gfx::SetViewPort(0, 0, right, gfx::kScreenHeight - 1, true);
  Text(x, y, colour, text);
  gfx::SetViewPort(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, true);
}

// The right edges of the orb fields: the major table begins at x = 104, the minor
// table at 208 and each minor column 110 pixels after the one before.
constexpr int kObjectFieldRight = 103;
constexpr int kMajorFieldRight = 205;
// The last pixel before the frame of the next column: for q = 0 this is 317, and column 1 starts
// at 110 + 208 = 318.
int MinorFieldRight(int q) {
  return 110 * q + 317;
}

// The colour of an aspect angle: aspects 1 and 5 and the minor aspects use the
// minor colours.
int AngleColour(double angle, bool minorColours) {
  // Only the sign decides the class here, so callers pass the signed angle and apply fabs only to
  // the printed number.
  const bool negative = std::signbit(angle);
  if (minorColours) return negative ? gfx::kLightMagenta : gfx::kLightGreen;
  return negative ? gfx::kLightRed : gfx::kLightCyan;
}

// --- The help lines and headings ---

struct HelpEntry {
  int y;
  int keyX;
  std::string_view key;
  int textX;
  std::string_view text;
};

const HelpEntry kHelp[] = {
    {2, 0, "PgUp", 40, kHelpPgUp.view()},   {2, 190, "Del", 210, kHelpDel.view()},
    {2, 445, "Ins", 465, kHelpIns.view()},  {20, 0, "*", 10, kHelpStar.view()},
    {20, 280, "/", 295, kHelpSlash.view()}, {40, 0, "\xF1", 16, kHelpPlusMinus.view()},
    {40, 245, "F2", 267, kHelpF2.view()},   {40, 400, "F11", 430, kHelpF11.view()},
};

void DrawHelpEntry(const GlyphImages& glyphs, const HelpEntry& e) {
  Text(e.keyX, e.y, gfx::kLightCyan, e.key);
  // The key name was drawn in light cyan. White is set again because DrawSettingsText draws its
  // font characters in the current colour.
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(glyphs, e.textX, e.y, e.text);
}

void DrawHelpLines(const GlyphImages& glyphs) {
  for (const HelpEntry& e : kHelp) DrawHelpEntry(glyphs, e);
}

// The help line of F2 (y 40), where a failed save is reported.
constexpr int kSaveLineY = 40;
// Blanks y 38 to 49 over the full width. It starts two pixels above the text line because the
// letter images are placed that much higher than the font characters.
void ClearSaveLine() {
  FillBar(0, kSaveLineY - 2, gfx::kScreenWidth - 1, kSaveLineY + 9, gfx::kBlack);
}

void DrawHeadings(const GlyphImages& glyphs) {
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(glyphs, 2, 60, kObjectHeading);
  DrawSettingsText(glyphs, 58, 60, kOrbHeading);
  DrawSettingsText(glyphs, 112, 60, kAspectsHeading);
  DrawSettingsText(glyphs, 162, 80, kOrbHeading);
  for (int x : {280, 390, 500}) DrawSettingsText(glyphs, x, 80, kOrbHeading);
}

// --- The cells ---

void DrawObjectRow(const ChartState& state, int u, bool cursor) {
  // Rows are 20 pixels apart and the outline is 20 high, so the bottom line of one row is the top
  // line of the next. It is white with or without the cursor, so repainting one row leaves its
  // neighbours intact.
  const int top = 20 * u + 80;
  Outline(14, top, 30, top + 20, gfx::kWhite);
  // The colours swap roles here: an ordinary row is filled with kCursorFill and the cursor row
  // with kCursorColour, while in the aspect tables kCursorColour is the frame.
  FillBar(15, top + 1, 29, top + 19, cursor ? kCursorColour : kCursorFill);
  if (u < kBodyCount) {
    PutGlyph(state.view.glyphs.planet, BodyGlyph(u), 15, top);
  } else {
    // Indexed by u - kBodyCount, so kObjectRows may exceed kBodyCount by three at most.
    static constexpr std::string_view kCuspLetters[] = {"A", "M", "H"};
    Text(19, top + 6, gfx::kWhite, kCuspLetters[u - kBodyCount]);
  }
  // The field is blanked even for an object that is switched off, which is how its old orb
  // disappears.
  FillBar(32, top + 1, kObjectFieldRight, top + 19, gfx::kBlack);
  if (state.settings.showFlag[u] != 0) {
    FieldText(50, top + 5, cursor ? gfx::kLightRed : gfx::kWhite,
              FixedText(state.settings.objectOrb[u], 4, 1), kObjectFieldRight);
  }
}

void DrawMajorRow(const ChartState& state, int u, bool cursor) {
  const int y = 20 * u + 100;
  // This bar also removes the start of the old angle text, which begins at x 115, left of the
  // second bar at 123. Both bars are therefore needed before the angle is drawn.
  FillBar(104, y - 5, 122, y + 11, gfx::kBlack);
  if (cursor) {
    Outline(104, y - 5, 122, y + 11, kCursorColour);
    FillBar(105, y - 4, 121, y + 10, kCursorFill);
  }
  // Image 0 sits one pixel lower than the rule for the other rows, at 98 instead of 97.
  PutGlyph(state.view.glyphs.aspm, u, 106, u == 0 ? 98 : y - 3);
  FillBar(123, y - 4, kMajorFieldRight, y + 10, gfx::kBlack);
  const double angle = state.settings.majorAngle[u];
  if (AspectIsOn(angle)) {
    Text(115, y, AngleColour(angle, u == 1 || u == 5), FixedText(std::fabs(angle), 4, 0));
    FieldText(146, y, gfx::kWhite, FixedText(std::fabs(state.settings.aspectOrb[u]), 5, 1),
              kMajorFieldRight);
  }
}

// The frame of a minor cell (column q, row r) in normal or cursor form.
void DrawMinorFrame(int q, int r, bool cursor) {
  // Frames are 15 pixels apart and 16 high, so cells in neighbouring rows share a line. Repainting
  // a normal cell blanks that line, and a cursor frame next to it must be drawn afterwards.
  const int x = 110 * q + 208;
  const int y = 15 * r + 95;
  FillBar(x, y, x + 37, y + 15, gfx::kBlack);
  if (cursor) {
    Outline(x, y, x + 37, y + 15, kCursorColour);
    FillBar(x + 1, y + 1, x + 36, y + 14, kCursorFill);
  }
}

void DrawMinorCell(const ChartState& state, int q, int r, bool cursor) {
  const int p = MinorAspectAt(q, r);
  const int x = 110 * q;
  const int y = 15 * r + 100;
  DrawMinorFrame(q, r, cursor);
  PutGlyph(state.view.glyphs.aspj, p, x + 210, y - 3);
  // Reaches x + 319, two pixels into the frame of the next column at x + 318. A cursor cell there
  // has to be painted after its left neighbour.
  FillBar(x + 246, y - 4, x + 319, y + 9, gfx::kBlack);
  const double angle = state.settings.minorAngle[p];
  if (AspectIsOn(angle)) {
    Text(x + 240, y, AngleColour(angle, true), FixedText(std::fabs(angle), 4, 0));
    // aspectOrb holds both groups: major aspects at 0 to 6, then minor aspect p at p + 5. The
    // first minor aspect, p = 2, is at 7, and the last, p = 59 in column 2, row 17, is at 64.
    FieldText(x + 265, y, gfx::kWhite, FixedText(state.settings.aspectOrb[p + 5], 5, 1),
              MinorFieldRight(q));
  }
}

void DrawCommonOrbCell(const ChartState& state, bool cursor) {
  DrawMinorFrame(2, kCommonOrbRow, cursor);
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(state.view.glyphs, 432, 385, kAll);
  FillBar(466, 381, 545, 394, gfx::kBlack);
  // Zero or a negative value means that no common orb is in force, and is shown as a plain 0.
  if (state.settings.commonMinorOrb > 0) {
    Text(485, 385, gfx::kWhite, FixedText(state.settings.commonMinorOrb, 5, 1));
  } else {
    Text(505, 385, gfx::kWhite, "0");
  }
}

// Latin look-alikes of the Cyrillic capitals (CP866 0x80..0x9F); empty: drawn as
// the letter image.
constexpr std::string_view kLookAlike[32] = {
    "A", "",  "B", "", "", "E", "", "3", "", "", "K", "",   "M", "H", "O", "",
    "P", "C", "T", "", "", "",  "", "",  "", "", "",  "bI", "b", "",  "",  "",
};

}  // namespace

void DrawSettingsText(const GlyphImages& glyphs, int x, int y, std::string_view text) {
  for (const char ch : text) {
    // The cast matters where char is signed: CP866 letters would otherwise be negative and fail
    // the range tests.
    const int code = static_cast<unsigned char>(ch);
    const bool capital = code >= 0x80 && code <= 0x9F;
    if (!capital && code != 0xF0) {
      gfx::OutTextXY(x, y, std::string_view(&ch, 1));
      x += 8;
      continue;
    }
    // Code 0xF0 lies outside the look-alike table, so it gets an empty view and falls through to
    // the letter image.
    const std::string_view latin = capital ? kLookAlike[code - 0x80] : std::string_view{};
    if (!latin.empty()) {
      gfx::OutTextXY(x, y, latin);
      // Advances by the length of the replacement: Ы becomes the two characters bI and takes 16
      // pixels.
      x += 8 * static_cast<int>(latin.size());
      continue;
    }
    PutGlyph(glyphs.rus, RusImageIndex(code), x, y - 2);
    x += 8;
  }
}

void DrawActiveTableMark(const SettingsCursor& cursor) {
  const bool objects = cursor.table == kObjectTable;
  // Both outlines are drawn each time, the inactive one in black, so the old mark vanishes without
  // clearing anything. The major and minor tables share the second outline, and the title colours
  // tell them apart.
  Outline(0, 57, 83, 70, objects ? kCursorColour : gfx::kBlack);
  Outline(108, 57, 187, 70, objects ? gfx::kBlack : kCursorColour);
  Text(108, 80, cursor.table == kMajorTable ? kCursorColour : gfx::kWhite, "Major");
  Text(210, 80, cursor.table == kMinorTable ? kCursorColour : gfx::kWhite, "Minor");
}

void DrawSettingsCell(const ChartState& state, const SettingsCursor& cell,
                      const SettingsCursor& cursor) {
  // The comparison includes the column, so a cursor in the object or major table must keep column
  // 0 to be recognised as the cell drawn there.
  const bool isCursor = cell == cursor;
  switch (cell.table) {
    case kObjectTable:
      DrawObjectRow(state, cell.row, isCursor);
      break;
    case kMajorTable:
      DrawMajorRow(state, cell.row, isCursor);
      break;
    default:
      if (IsCommonOrbCell(cell)) {
        DrawCommonOrbCell(state, isCursor);
      } else {
        DrawMinorCell(state, cell.column, cell.row, isCursor);
      }
      break;
  }
}

std::string SaveFailureMessage(int error) {
  constexpr dos::Mapping<int, std::string_view> kReasons[] = {
      {EACCES, kNoPermission}, {EPERM, kNoPermission}, {EROFS, kReadOnly},
      {ENOSPC, kNoSpace},      {EDQUOT, kNoSpace},     {EFBIG, kNoSpace},
      {EISDIR, kNotAFile},     {ENOENT, kNoDirectory}, {ENOTDIR, kNoDirectory},
  };
  // An errno that is not in the table gets the general write error, so the message always ends
  // with a reason.
  const std::string_view reason = dos::MappedValue(kReasons, error, kWriteError);
  return "conf.dta" + std::string(kNotSaved.view()) + std::string(reason);
}

void DrawSaveFailure(const GlyphImages& glyphs, std::string_view message) {
  // The line must be black before the message is drawn, because the recolouring below turns every
  // other colour on it light red, including leftovers of the help text.
  ClearSaveLine();
  gfx::SetColor(gfx::kWhite);
  DrawSettingsText(glyphs, 0, kSaveLineY, message);
  // The letter images are white: the whole line turns light red, to stand out.
  for (int y = kSaveLineY - 2; y <= kSaveLineY + 9; ++y) {
    for (int x = 0; x < gfx::kScreenWidth; ++x) {
      if (gfx::GetPixel(x, y) != gfx::kBlack) gfx::PutPixel(x, y, gfx::kLightRed);
    }
  }
}

void RestoreSaveHelpLine(const GlyphImages& glyphs) {
  ClearSaveLine();
  for (const HelpEntry& e : kHelp) {
    // Clearing took the whole line, so all entries at this y are redrawn, not just that of F2. An
    // entry added at y 40 comes back without further changes.
    if (e.y == kSaveLineY) DrawHelpEntry(glyphs, e);
  }
  gfx::SetColor(gfx::kWhite);
}

void DrawSettingsScreen(const ChartState& state, const SettingsCursor& cursor) {
  gfx::ClearDevice();
  DrawHelpLines(state.view.glyphs);
  DrawHeadings(state.view.glyphs);
  DrawActiveTableMark(cursor);
  for (int u = 0; u < kObjectRows; ++u) DrawSettingsCell(state, {kObjectTable, u, 0}, cursor);
  for (int u = 0; u < kMajorRows; ++u) DrawSettingsCell(state, {kMajorTable, u, 0}, cursor);
  for (int q = 0; q < 3; ++q) {
    for (int r = 0; r < kMinorRows; ++r) {
      // Column 2 has no row 18: its row 17 is aspect 59, and row 19 is the common-orb cell, not
      // aspect 61.
      if (q == 2 && r > kMinorLastRowCol2 && r != kCommonOrbRow) continue;
      DrawSettingsCell(state, {kMinorTable, r, q}, cursor);
    }
  }
  // Neighbouring minor cells share their frame lines: the cursor is drawn last.
  DrawSettingsCell(state, cursor, cursor);
  gfx::SetColor(gfx::kWhite);
}

void ClearOrbField(const SettingsCursor& cell) {
  switch (cell.table) {
    case kObjectTable:
      FillBar(45, 20 * cell.row + 81, 100, 20 * cell.row + 99, gfx::kBlack);
      break;
    case kMajorTable:
      // Starts at 147, just past a four-character angle drawn from x 115 (115 + 32), so the angle
      // stays while an orb is typed. The minor field starts at x + 272 for the same reason.
      FillBar(147, 20 * cell.row + 96, 200, 20 * cell.row + 110, gfx::kBlack);
      break;
    default:
      if (IsCommonOrbCell(cell)) {
        FillBar(466, 381, 545, 394, gfx::kBlack);
      } else {
        const int x = 110 * cell.column;
        FillBar(x + 272, 15 * cell.row + 96, x + 319, 15 * cell.row + 109, gfx::kBlack);
      }
      break;
  }
}

void OrbEchoPosition(const SettingsCursor& cell, int i, int& x, int& y) {
  switch (cell.table) {
    case kObjectTable:
      x = 8 * i + 45;
      y = 20 * cell.row + 85;
      break;
    case kMajorTable:
      x = 8 * i + 146;
      y = 20 * cell.row + 100;
      break;
    default:
      // Also serves the common-orb cell: column 2, row 19 gives x = 493 + 8i and y = 385, the line
      // on which its orb is drawn.
      x = 110 * cell.column + 8 * i + 273;
      y = 15 * cell.row + 100;
      break;
  }
}

}  // namespace chart
