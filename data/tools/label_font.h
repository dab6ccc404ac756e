// The aspj.grf sources drawn from the minor-aspect labels in a small font of
// digits and '/'. The font is a glyph source whose glyph names are the
// characters; blank columns at either side of a character are trimmed, so the
// font is proportional.
#pragma once

#include <string_view>

#include "data/tools/glyph_source.h"
#include "data/tools/settings_table.h"

namespace datatools {

constexpr int kLabelWidth = 34;
constexpr int kLabelHeight = 11;
// The angle of a switched-on aspect is written 30 pixels right of the image, so
// the label is centred in the columns before it.
constexpr int kLabelVisibleWidth = 29;
// The first row of the font, level with the top of the 8x8 text beside it.
constexpr int kLabelTop = 3;

inline constexpr std::string_view kLabelSheetComment =
    "aspj.grf: labels of the 60 minor aspects (34 x 11), made by\n"
    "`datatool aspj-source label_font.txt minor_angles.tsv`; regenerate after\n"
    "changing the labels or the font (a data test checks that this file is\n"
    "what the command makes).";

// Throws when a label uses a character the font lacks or is too wide.
GlyphSheet LabelSheet(const GlyphSheet& font, const MinorAspectTable& minors);

}  // namespace datatools
