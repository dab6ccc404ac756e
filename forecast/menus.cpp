#include "forecast/menus.h"

#include <cstdio>

#include "formats/date_text.h"
#include "messages/forecast.h"
#include "platform/console/console.h"
#include "platform/console/line_editor.h"
#include "platform/keyboard.h"

namespace forecast {
namespace {

// These are code page 866 bytes. Where char is signed, the first is -120, so the menus cast to
// unsigned char before comparing with a key code, here 136.
constexpr char kCyrillicBigI = '\x88';     // И, on the B key of a Russian keyboard
constexpr char kCyrillicSmallI = '\xA8';   // и
constexpr char kCyrillicBigZe = '\x87';    // З, on the P key
constexpr char kCyrillicSmallZe = '\xA7';  // з

const char* const kFiveBlanks = "     ";

void Normal() {
  con::SetColors(con::kLightGray, con::kBlack);
}
void Highlighted() {
  con::SetColors(con::kWhite, con::kLightGray);
}

void Item(int item, int selection) {
  if (item == selection) Highlighted();
  con::Write(ForecastModes[static_cast<std::size_t>(item)].menuText);
  // Going back to the normal colours keeps the blanks written after a selected item unhighlighted.
  Normal();
}

// One key as the menus see it: an ordinary key, or 0 and the scan code.
struct MenuKey {
  int code = 0;
  int scan = 0;
  bool extended() const { return code == 0; }
};

MenuKey ReadMenuKey() {
  MenuKey key;
  key.code = kbd::ReadKey();
  // An extended key arrives as 0 followed by its scan code; left unread, the second value would be
  // taken for the next key.
  if (key.code == 0) key.scan = kbd::ReadKey();
  return key;
}

void WriteMenuLines(std::string_view a, std::string_view b, std::string_view c) {
  con::EndLine();
  con::EndLine();
  for (const std::string_view text : {a, b, c}) {
    con::MoveToColumn(5);
    con::Write(text);
    con::EndLine();
  }
}

}  // namespace

void DrawMainMenu(int selection) {
  Normal();
  con::ClearScreen();
  con::EndLine();
  con::EndLine();
  con::MoveToColumn(5);
  Item(1, selection);
  con::Write(kFiveBlanks);
  Item(2, selection);
  con::EndLine();
  if (selection == 3) {
    con::MoveToColumn(6);
  } else {
    con::Write(kFiveBlanks);
  }
  Item(3, selection);
  con::Write(kFiveBlanks);
  Item(4, selection);
  con::EndLine();
  // The transits, item 5 under item 3 and item 6 under item 4.
  con::MoveToColumn(6);
  Item(5, selection);
  con::MoveToColumn(26);
  Item(6, selection);
  con::EndLine();
  con::EndLine();
  con::Write(kMainHint);
  con::EndLine();
  con::Write(kMainEsc);
  con::EndLine();
}

int MoveSelection(int selection, int scanCode) {
  // Items 1..4 and the transits' row 5..6 are two groups: Right and Left stay in the
  // group, Down goes from 1..2 to 3 and from 3..4 to 5, Up from the transits to 3.
  bool transits = selection >= 5;
  switch (scanCode) {
    case kbd::kRight:
      ++selection;
      break;
    case kbd::kLeft:
      --selection;
      break;
    case kbd::kDown:
      if (!transits) {
        transits = selection >= 3;
        selection = transits ? 5 : 3;
      }
      break;
    case kbd::kUp:
      selection = transits ? 3 : 1;
      transits = false;
      break;
    default:
      return selection;
  }
  const int first = transits ? 5 : 1;
  const int last = transits ? 6 : 4;
  return selection < first ? first : selection > last ? last : selection;
}

int RunMainMenu() {
  int selection = 1;
  DrawMainMenu(selection);
  for (;;) {
    const MenuKey key = ReadMenuKey();
    if (key.code == kbd::kEsc) return 0;
    if (key.code == kbd::kEnter) return selection;
    if (!key.extended()) continue;
    const int moved = MoveSelection(selection, key.scan);
    if (key.scan == kbd::kRight || key.scan == kbd::kLeft || key.scan == kbd::kDown ||
        key.scan == kbd::kUp) {
      selection = moved;
      DrawMainMenu(selection);
    }
  }
}

bool RunKindMenu(ForecastRequest& request) {
  // Set before the key is read, so the request's mode code changes even when Esc returns false.
  request.modeCode = ForecastModes[static_cast<std::size_t>(request.mode)].code;
  WriteMenuLines(kOrdinary, kBusiness, kBackEsc);
  const MenuKey key = ReadMenuKey();
  if (key.code == kbd::kEsc) return false;
  const bool business = key.code == 'B' || key.code == 'b' ||
                        key.code == static_cast<unsigned char>(kCyrillicBigI) ||
                        key.code == static_cast<unsigned char>(kCyrillicSmallI);
  request.kind.assign(business ? 1 : 0, 'B');
  request.kindCode = business ? 'B' : 'O';
  return true;
}

bool RunOutputMenu(ForecastRequest& request) {
  WriteMenuLines(kPrint, kView, kBackEsc);
  const MenuKey key = ReadMenuKey();
  if (key.code == kbd::kEsc) return false;
  request.print = key.code == 'p' || key.code == 'P' ||
                  key.code == static_cast<unsigned char>(kCyrillicBigZe) ||
                  key.code == static_cast<unsigned char>(kCyrillicSmallZe);
  con::EndLine();
  return true;
}

std::string AnswerField(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    // Without a closing quote find gives npos, and the whole rest of the line is the answer,
    // commas included.
    return std::string(line.substr(0, line.find('"')));
  }
  std::string answer(line.substr(0, line.find(',')));
  // For "12.5.1990 , x" this leaves "12.5.1990". When nothing stands before the comma, npos + 1
  // wraps to 0 and the answer stays empty.
  answer.erase(answer.find_last_not_of(' ') + 1);
  return answer;
}

std::string TodayText(const CalendarDate& today) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", today.day, today.month, today.year);
  return text;
}

void SayWhyNoDate(const std::string& answer) {
  con::Write(kFiveBlanks);
  if (DateAnswerFault(answer) == DateFault::kNoSuchDate) {
    con::Write(kDateNotInCalendar);
    con::Write(answer);
  } else {
    con::Write(kDateForm);
  }
  con::EndLine();
}

std::optional<CalendarDate> RunDatePrompt(const CalendarDate& today) {
  con::Write(kDateHint1);
  con::EndLine();
  con::Write(kDateHint2);
  con::EndLine();
  for (;;) {
    con::Write(kFiveBlanks);
    con::Write(kDatePrompt);
    con::Write("? ");
    const con::LineEntry line = con::EditLine();
    // A line cut short by the end of the input orders nothing, and no answer can
    // come any more; Esc on an empty line goes back to the menu.
    if (line.status != con::LineStatus::kEntered) return std::nullopt;
    std::string answer = AnswerField(line.text);
    if (answer.empty()) answer = TodayText(today);
    if (const std::optional<CalendarDate> date = DateFromAnswer(answer)) return *date;
    // At a terminal a refused answer is followed by one line saying why; keys from a
    // pipe are asked again without a word, so a piped run's screen holds only the
    // prompts and answers.
    if (con::KeysFromTerminal()) SayWhyNoDate(answer);
  }
}

}  // namespace forecast
