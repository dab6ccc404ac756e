// The dialogue before a report: main menu, forecast-kind menu, output menu and the
// date prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/calendar.h"
#include "forecast/request.h"

namespace forecast {

// Draws the main menu with item `selection` (1..6) highlighted.
void DrawMainMenu(int selection);
// The selection after an arrow key (scan code): within 1..4, or within the
// transits' row 5..6.
int MoveSelection(int selection, int scanCode);
// The main menu: the chosen mode 1..6, or 0 for Esc (end of the program).
int RunMainMenu();
// The forecast-kind menu: sets the mode code, kind and kind code; false on Esc.
bool RunKindMenu(ForecastRequest& request);
// The output menu: sets print; false on Esc.
bool RunOutputMenu(ForecastRequest& request);

// The answer of a typed line: leading blanks skipped, then up to the first comma,
// or a text begun by a double quote up to the next one; an unquoted answer loses
// its trailing blanks.
std::string AnswerField(std::string_view line);
// Today as the prompt fills it in: DD.MM.YYYY.
std::string TodayText(const CalendarDate& today);
// The date prompt: asks until the answer gives a date, saying in one line why an
// answer gave none; an empty answer is today. Nothing when Esc on an empty line goes
// back or the keys run out before a date is given.
std::optional<CalendarDate> RunDatePrompt(const CalendarDate& today);

}  // namespace forecast
