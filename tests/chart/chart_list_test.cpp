// The list of the chart library in the window: its keys and its kind column.
#include "chart/chart_list.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace chart {
namespace {

TEST(ChartListTest, KeysMoveTheCursorAndEnterOpens) {
  struct Step {
    int key, scan;
    ListKeyResult result;
    int row, top;
  };
  // 25 charts: more than one screen of 20 rows.
  const Step steps[] = {
      {0, kbd::kUp, ListKeyResult::kStay, 24, 5},   // from the first to the last
      {0, kbd::kDown, ListKeyResult::kStay, 0, 0},  // and round again
      {0, kbd::kPgDn, ListKeyResult::kStay, 20, 1},
      {0, kbd::kHome, ListKeyResult::kStay, 0, 0},
      {'2', 0, ListKeyResult::kStay, 0, 0},
      {'2', 0, ListKeyResult::kStay, 0, 0},
      {kbd::kEnter, 0, ListKeyResult::kOpen, 21, 2},  // number 22 typed
      {'9', 0, ListKeyResult::kStay, 21, 2},
      {kbd::kEnter, 0, ListKeyResult::kOpen, 8, 2},  // number 9, already on the screen
      {0, kbd::kEnd, ListKeyResult::kStay, 24, 5},
      {kbd::kEnter, 0, ListKeyResult::kOpen, 24, 5},
      {kbd::kEsc, 0, ListKeyResult::kLeave, 24, 5},
  };
  ChartListCursor cursor;
  for (const Step& s : steps) {
    const ListKeyResult result = ApplyListKey(cursor, 25, s.key, s.scan);
    EXPECT_EQ(result, s.result) << s.key << " " << s.scan;
    EXPECT_EQ(cursor.row, s.row) << s.key << " " << s.scan;
    EXPECT_EQ(cursor.top, s.top) << s.key << " " << s.scan;
  }
  // A number beyond the list opens nothing and is forgotten.
  cursor = ChartListCursor{};
  for (const int key : {int{'3'}, int{'0'}, kbd::kEnter}) ApplyListKey(cursor, 25, key, 0);
  EXPECT_EQ(cursor.row, 0);
  EXPECT_TRUE(cursor.typed.empty());
  EXPECT_EQ(ApplyListKey(cursor, 0, kbd::kEnter, 0), ListKeyResult::kStay);
}

// The kind column stands right of the place, at the screen's edge: a longer text
// would be cut in the middle of a word.
TEST(ChartListTest, KindTextsAreOneWordThatFitsTheColumn) {
  for (const library::ChartKind kind :
       {library::ChartKind::kNatal, library::ChartKind::kSolar, library::ChartKind::kLunar}) {
    const std::string_view text = ListKindText(kind);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), static_cast<std::size_t>(kKindColumns)) << text;
    EXPECT_EQ(text.find(' '), std::string_view::npos) << text;
  }
}

}  // namespace
}  // namespace chart
