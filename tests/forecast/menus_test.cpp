/*
 * Drives the forecast's menus, its date prompt and the console's line input with scripted keys,
 * and checks both the answers and what appears on the screen. A test queues its keys first,
 * because the menu calls read them until they have an answer, then looks at the return value, the
 * request and the captured output. Script and capture are shared by the whole program, so the
 * fixture clears both before each test. Whether the console counts as a terminal changes how the
 * date prompt treats Esc and refused answers.
 */
#include "forecast/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_capture.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/keyboard_script.h"

namespace forecast {
namespace {

// The captured output holds CP866 bytes while the literals here are UTF-8, so expected text has to
// be converted before it is compared.
std::string Cp(std::string_view utf8) {
  return dos::Utf8ToCp866(utf8);
}

// Keys left in the script or text left in the capture by one test would otherwise be taken for the
// next one's.
class MenusTest : public testing::Test {
 protected:
  void SetUp() override {
    con::CaptureReset();
    kbd::ScriptClear();
  }
};

// The search resumes one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(MenusTest, MainMenuLayoutAndColours) {
  DrawMainMenu(3);
  const std::vector<std::string> rows = con::CaptureScreen();
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], Cp("    Медленная прогрессия     Быстрая прогрессия"));
  EXPECT_EQ(rows[3], Cp("     Дирекции прямые     Дирекции реальные"));
  // The transits' row: item 5 under item 3, item 6 under item 4.
  EXPECT_EQ(rows[4], Cp("     Транзиты (год)      Транзиты (месяц)"));
  EXPECT_EQ(rows[5], "");
  EXPECT_EQ(rows[6],
            Cp("     Выберите необходимый вам режим работы, используя стрелки и клавишу Enter."));
  EXPECT_EQ(rows[7], Cp("Esc - возврат в основное меню."));
  // Item 3 stands in columns 6..20 of row 4: 15 on 7; the rest 7 on 0.
  for (int column = 6; column <= 20; ++column) {
    // Cells are addressed by row and column from 1, while the vector of rows starts at 0: cell row
    // 4 is rows[3].
    EXPECT_EQ(con::CaptureCell(4, column).foreground, con::kWhite) << column;
    EXPECT_EQ(con::CaptureCell(4, column).background, con::kLightGray) << column;
  }
  // The blanks on both sides of item 3, the start of its neighbour item 4 and places in other rows
  // must keep the normal colours, so the highlight covers the item's text and no more.
  for (const auto& [row, column] : {std::pair{4, 5}, {4, 21}, {4, 26}, {3, 5}, {6, 6}}) {
    EXPECT_EQ(con::CaptureCell(row, column).foreground, con::kLightGray);
    EXPECT_EQ(con::CaptureCell(row, column).background, con::kBlack);
  }
}

TEST_F(MenusTest, ArrowsMoveTheSelection) {
  const struct {
    int from, scan, to;
  } kMoves[] = {
      {4, kbd::kRight, 4},
      {1, kbd::kLeft, 1},
      {2, kbd::kDown, 3},
      {4, kbd::kUp, 1},
      {1, kbd::kRight, 2},
      {3, kbd::kLeft, 2},
      {1, kbd::kHome, 1},
      // The transits' row below: reached by Down from 3 or 4, left by Up to 3.
      {3, kbd::kDown, 5},
      {4, kbd::kDown, 5},
      {1, kbd::kDown, 3},
      {5, kbd::kRight, 6},
      {6, kbd::kRight, 6},
      {6, kbd::kLeft, 5},
      {5, kbd::kLeft, 5},
      {5, kbd::kUp, 3},
      {6, kbd::kUp, 3},
      {5, kbd::kDown, 5},
      {6, kbd::kDown, 6},
  };
  // The items stand in pairs, 1 2 / 3 4 / 5 6. Up and Down land on the left item of the new row
  // whatever the column, as in 2 to 3 or 6 to 3. Left from 3 steps back to 2, but Left from 5
  // stays in the transits' row.
  for (const auto& m : kMoves)
    EXPECT_EQ(MoveSelection(m.from, m.scan), m.to) << m.from << " " << m.scan;

  // Letters that look like the arrows' scan codes do nothing.
  kbd::ScriptText("MKPH");
  // The menu opens on item 1: Down goes to 3, Right to 4, and Enter returns that number.
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kRight);
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(RunMainMenu(), 4);
  // Item 4 highlighted in the last drawing.
  EXPECT_EQ(con::CaptureCell(4, 26).background, con::kLightGray);

  // Esc returns 0, which is no item's number, so the caller can tell leaving from choosing.
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_EQ(RunMainMenu(), 0);

  // Down, Down from item 1 reaches the year's transits; Right the month's.
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kDown);
  kbd::ScriptExtended(kbd::kRight);
  kbd::ScriptKeys({kbd::kEnter});
  EXPECT_EQ(RunMainMenu(), 6);
  // Item 6 (row 5, from column 26) highlighted in the last drawing.
  EXPECT_EQ(con::CaptureCell(5, 26).background, con::kLightGray);
  // Item 5 was highlighted on the way to 6; the redraw must have put its normal background back.
  EXPECT_EQ(con::CaptureCell(5, 6).background, con::kBlack);
}

TEST_F(MenusTest, KindMenu) {
  const struct {
    std::vector<int> keys;
    bool chosen;
    const char* kind;
    char kindCode;
  } kCases[] = {
      {{'b'}, true, "B", 'B'},  {{'B'}, true, "B", 'B'}, {{0x88}, true, "B", 'B'},
      {{0xA8}, true, "B", 'B'}, {{13}, true, "", 'O'},   {{'x'}, true, "", 'O'},
      {{0, 77}, true, "", 'O'}, {{27}, false, "", 'O'},
  };
  // Keys other than Esc and the four codes for B choose the ordinary forecast, with an empty kind
  // and code O. An extended key arrives as two codes, 0 and then the scan code, and both must be
  // consumed, or the second would answer the next menu. The check that nothing remains in the
  // script catches that.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys[0]);
    kbd::ScriptClear();
    for (const int key : c.keys) kbd::ScriptKeys({key});
    ForecastRequest request;
    request.mode = 3;
    EXPECT_EQ(RunKindMenu(request), c.chosen);
    EXPECT_EQ(kbd::ScriptRemaining(), 0);
    // The mode's letter is set even when Esc leaves the menu, here D for mode 3.
    EXPECT_EQ(request.modeCode, 'D');
    if (c.chosen) {
      EXPECT_EQ(request.kind, c.kind);
      EXPECT_EQ(request.kindCode, c.kindCode);
    }
  }
  // The capture is not reset between the cases, so this transcript covers all their menus.
  const std::string transcript = con::CaptureTranscript();
  EXPECT_NE(transcript.find(Cp("\n\nОБЫЧНЫЙ ПРОГНОЗ - Enter\nБизнес-прогноз - B\n"
                               "Esc - возврат в текущее меню.\n")),
            std::string::npos);
}

TEST_F(MenusTest, OutputMenu) {
  // The letters are written as int because the elements of a braced list in a range loop must have
  // one type.
  for (const int key : {int{'p'}, int{'P'}, 0x87, 0xA7}) {
    kbd::ScriptKeys({key});
    ForecastRequest request;
    EXPECT_TRUE(RunOutputMenu(request));
    EXPECT_TRUE(request.print) << key;
  }
  kbd::ScriptKeys({kbd::kEnter});
  ForecastRequest request;
  EXPECT_TRUE(RunOutputMenu(request));
  EXPECT_FALSE(request.print);
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_FALSE(RunOutputMenu(request));
  // The menu lines start at column 5.
  con::CaptureReset();
  kbd::ScriptKeys({kbd::kEnter});
  RunOutputMenu(request);
  const std::vector<std::string> rows = con::CaptureScreen();
  EXPECT_EQ(rows[2], Cp("    Печать - P"));
  EXPECT_EQ(rows[3], Cp("    Просмотр - Enter"));
  EXPECT_EQ(rows[4], Cp("    Esc - возврат в текущее меню."));
  // The last menu line is on row 5; its own line end and the one after the key lead to row 7.
  EXPECT_EQ(con::CaptureRow(), 7);  // one line end after the key
}

// A fixed day passed in as today, so the results don't depend on the clock.
CalendarDate Today() {
  CalendarDate d;
  d.day = 7;
  d.month = 11;
  d.year = 1995;
  return d;
}

TEST_F(MenusTest, DatePromptAsksAgainUntilADate) {
  // At a terminal a refused answer is followed by one line saying why.
  con::CaptureSetTerminal(true, true);
  // The first answer is refused for its one-digit day and month, the second ends the loop. Calling
  // value() on an empty result would throw and fail the test.
  kbd::ScriptText("5.3.1995\r21.03.1995\r");
  const CalendarDate date = RunDatePrompt(Today()).value();
  EXPECT_EQ(date.day, 21);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.year, 1995);
  const std::string transcript = con::CaptureTranscript();
  const std::string prompt = Cp("     ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)? ");
  EXPECT_EQ(Count(transcript, prompt), 2);
  // Position 0 means nothing is printed before the explanation, and the text in between shows that
  // the explanation is not repeated with the second prompt.
  EXPECT_EQ(transcript.find(Cp("     Если никакие цифры не вводятся, нажатие Enter приводит к "
                               "использованию\nсегодняшней даты в качестве начальной.\n") +
                            prompt + "5.3.1995\n" +
                            Cp("     Дата пишется так: 21.03.1995 (день, месяц двумя цифрами, "
                               "год четырьмя).\n") +
                            prompt + "21.03.1995\n"),
            0u);
}

TEST_F(MenusTest, DatePromptSaysWhyAnAnswerGivesNoDate) {
  const struct {
    const char* answer;
    const char* why;
  } kCases[] = {
      {"32.13.2020", "     Такой даты нет в календаре: 32.13.2020"},
      {"29.02.2021", "     Такой даты нет в календаре: 29.02.2021"},
      {"1.1.1700", "     Дата пишется так: 21.03.1995 (день, месяц двумя цифрами, год четырьмя)."},
      {"завтра", "     Дата пишется так: 21.03.1995 (день, месяц двумя цифрами, год четырьмя)."},
  };
  // An answer in the right form that names no real day is quoted back; one in the wrong form gets
  // the sample date. The valid date after it lets the prompt return.
  for (const auto& c : kCases) {
    con::CaptureReset();
    // Set after the reset in every round, because a reset console behaves as a pipe, which the
    // next test relies on.
    con::CaptureSetTerminal(true, true);
    kbd::ScriptText(Cp(c.answer) + "\r01.01.2000\r");
    EXPECT_TRUE(RunDatePrompt(Today()).has_value()) << c.answer;
    EXPECT_NE(con::CaptureTranscript().find("\n" + Cp(c.why) + "\n"), std::string::npos)
        << c.answer;
  }
}

TEST_F(MenusTest, DatePromptFromAPipeAsksAgainWithoutAWord) {
  kbd::ScriptText("32.13.2020\r01.01.2000\r");
  EXPECT_TRUE(RunDatePrompt(Today()).has_value());
  const std::string prompt = Cp("     ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)? ");
  EXPECT_NE(con::CaptureTranscript().find(prompt + "32.13.2020\n" + prompt + "01.01.2000\n"),
            std::string::npos);
}

TEST_F(MenusTest, DatePromptEscOnAnEmptyLineGoesBackOnATerminal) {
  // From a terminal Esc first clears the typed text, then goes back; from a pipe it
  // only clears, and the date typed after it is taken.
  con::CaptureSetTerminal(true, true);
  kbd::ScriptText("21.0");
  // The first Esc empties the line holding 21.0, the second finds it empty and leaves the prompt.
  kbd::ScriptKeys({kbd::kEsc, kbd::kEsc});
  EXPECT_FALSE(RunDatePrompt(Today()).has_value());
  EXPECT_EQ(kbd::ScriptRemaining(), 0);

  con::CaptureSetTerminal(false, false);
  kbd::ScriptText("21.0");
  kbd::ScriptKeys({kbd::kEsc, kbd::kEsc});
  // Had the Esc keys not cleared the line, it would read 21.021.03.1995 and be no date.
  kbd::ScriptText("21.03.1995\r");
  EXPECT_EQ(RunDatePrompt(Today()).value().day, 21);
}

TEST_F(MenusTest, DatePromptEmptyAnswerIsToday) {
  kbd::ScriptKeys({kbd::kEnter});
  const CalendarDate date = RunDatePrompt(Today()).value();
  EXPECT_EQ(date.day, 7);
  EXPECT_EQ(date.month, 11);
  EXPECT_EQ(date.year, 1995);
}

TEST_F(MenusTest, DatePromptAtTheEndOfInput) {
  // The end of the input reads as Esc for ever: the line ends with what was typed,
  // and the prompt gives up instead of asking again and again.
  con::CaptureEndInput();
  kbd::ScriptText("21.0");
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_FALSE(RunDatePrompt(Today()).has_value());
  EXPECT_EQ(kbd::ScriptRemaining(), 0);
  EXPECT_EQ(Count(con::CaptureTranscript(), Cp("ДАТА ПРОГРЕССИИ")), 1);

  // With the input at its end, Esc hands back the typed text; in ordinary editing it would erase
  // it.
  kbd::ScriptText("ab");
  kbd::ScriptKeys({kbd::kEsc});
  EXPECT_EQ(con::ReadLine(), "ab");
}

TEST_F(MenusTest, LineEditing) {
  // Backspace, Left arrow and DEL erase one character; Esc erases all.
  kbd::ScriptText("abc");
  // The line grows step by step: abc is erased, 21.03.19x loses its x, 9y is added and loses its
  // y, and 5 completes 21.03.1995. The screen must show the same text, so erased characters
  // disappear there as well.
  kbd::ScriptKeys({kbd::kEsc});
  kbd::ScriptText("21.03.19x");
  kbd::ScriptKeys({kbd::kBackspace});
  kbd::ScriptText("9y");
  kbd::ScriptExtended(kbd::kLeft);
  kbd::ScriptExtended(kbd::kUp);  // ignored
  kbd::ScriptText("5\r");
  EXPECT_EQ(con::ReadLine(), "21.03.1995");
  EXPECT_EQ(con::CaptureScreen()[0], "21.03.1995");
  EXPECT_EQ(con::CaptureRow(), 2);

  // A line holds at most 255 characters. The 45 beyond that are dropped and not kept for the next
  // call, as the following ReadLine shows by returning just its own two bytes.
  kbd::ScriptText(std::string(300, '1') + "\r");
  EXPECT_EQ(con::ReadLine(), std::string(255, '1'));

  kbd::ScriptKeys({0x8F, 0xE0, kbd::kEnter});  // CP866 letters come back as they are
  EXPECT_EQ(con::ReadLine(), "\x8F\xE0");
}

}  // namespace
}  // namespace forecast
