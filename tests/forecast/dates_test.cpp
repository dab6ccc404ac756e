/*
 * Pins down how a typed answer becomes a calendar date and how that date then names a report and
 * leads to the next period. DateFromAnswer returns an optional and refuses bad input, while
 * ConvertDateText returns a date even for text it misreads, so the two are compared on good
 * answers and told apart on a bad one. The report names are checked singly and then over a long
 * run, where a list of used names is carried from call to call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forecast/menus.h"
#include "forecast/request.h"
#include "formats/date_text.h"

namespace forecast {
namespace {

// Non-fatal checks, so one failure still shows all three fields; callers in a loop add
// SCOPED_TRACE to tell which case failed.
void ExpectDate(const CalendarDate& actual, int day, int month, int year) {
  EXPECT_EQ(actual.day, day);
  EXPECT_EQ(actual.month, month);
  EXPECT_EQ(actual.year, year);
}

TEST(DateAnswer, ConvertsDayMonthYear) {
  const struct {
    const char* answer;
    int day, month, year;
  } kCases[] = {
      {"21.03.1995", 21, 3, 1995}, {"5.03.1995", 5, 3, 1995},   {"31.12.1999", 31, 12, 1999},
      {"01.01.2000", 1, 1, 2000},  {"29.02.1996", 29, 2, 1996}, {"7.11.1995", 7, 11, 1995},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    const std::optional<CalendarDate> date = DateFromAnswer(c.answer);
    // Must be fatal: the next line dereferences the optional.
    ASSERT_TRUE(date.has_value());
    ExpectDate(*date, c.day, c.month, c.year);
    ExpectDate(ConvertDateText(c.answer), c.day, c.month, c.year);
  }
}

TEST(DateAnswer, RefusesWhatTheConversionCannotUse) {
  // 5.3.1995 converts to day 0 of month 5 of the year 3000: not 5 March, refused.
  const CalendarDate oneDigitMonth = ConvertDateText("5.3.1995");
  EXPECT_FALSE(oneDigitMonth.day == 5 && oneDigitMonth.month == 3);
  // Shape and calendar both count: a one-digit month or two-digit year is refused, and so is 29
  // February in 1995, though the same day in 1996 is accepted above.
  for (const char* answer : {"5.3.1995", "21031995", "21.03.95", "32.01.1995", "29.02.1995",
                             "15.13.1995", "00.05.1995", "ab.cd.efgh", "."}) {
    EXPECT_FALSE(DateFromAnswer(answer).has_value()) << answer;
  }
}

TEST(DateAnswer, AnswerFieldAndToday) {
  // Outer blanks go and a comma ends the field, but inside double quotes the comma is kept and
  // whatever follows the closing quote is dropped.
  EXPECT_EQ(AnswerField("  21.03.1995  "), "21.03.1995");
  EXPECT_EQ(AnswerField("21.03.1995,junk"), "21.03.1995");
  EXPECT_EQ(AnswerField("\"21.03.1995, x\" y"), "21.03.1995, x");
  EXPECT_EQ(AnswerField(""), "");
  EXPECT_EQ(TodayText(Date(7, 11, 1995)), "07.11.1995");
  ExpectDate(*DateFromAnswer(TodayText(Date(7, 11, 1995))), 7, 11, 1995);
}

TEST(ReportPeriod, DisplayDateAndReportFileName) {
  ForecastRequest request;
  request.modeCode = 'R';
  request.kindCode = 'O';
  EXPECT_EQ(DisplayDate(Date(5, 3, 1995)), " 5.3.1995");
  EXPECT_EQ(DisplayDate(Date(21, 12, 2003)), " 21.12.2003");
  // Mode, kind, two-digit day and month, then the last digit of the year: 5 March 1995 gives
  // 0503-5.
  EXPECT_EQ(ReportFileName(request, Date(5, 3, 1995)), "RO0503-5.TXT");
  request.modeCode = 'M';
  EXPECT_EQ(ReportFileName(request, Date(7, 11, 1995)), "MO0711-5.TXT");
  request.kindCode = 'B';
  EXPECT_EQ(ReportFileName(request, Date(21, 3, 2000)), "MB2103-0.TXT");
}

// After ten yearly periods the year digit comes round again: the names go on with
// letters instead of replacing the first report of the run.
TEST(ReportPeriod, ReportNamesOfALongRunStayDistinct) {
  ForecastRequest request;
  std::vector<std::string> used;
  std::vector<std::string> names;
  // 38 yearly reports: ten digits, 26 single letters, then two names with a letter pair.
  for (int year = 1995; year < 1995 + 10 + 26 + 2; ++year) {
    names.push_back(ReportFileNameInRun(request, Date(21, 3, year), used));
  }
  EXPECT_EQ(names[0], "MO2103-5.TXT");
  EXPECT_EQ(names[9], "MO2103-4.TXT");
  EXPECT_EQ(names[10], "MO2103-A.TXT");
  EXPECT_EQ(names[11], "MO2103-B.TXT");
  EXPECT_EQ(names[35], "MO2103-Z.TXT");
  EXPECT_EQ(names[36], "MO2103AA.TXT");
  EXPECT_EQ(names[37], "MO2103AB.TXT");
  // The letter pair takes the hyphen's place, so the part before the dot stays at eight
  // characters.
  for (const std::string& name : names) EXPECT_EQ(name.find('.'), 8u) << name;
  // Sorting brings equal names together, so adjacent_find reaching the end proves there are no
  // duplicates.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // A new run starts with the plain names again.
  std::vector<std::string> again;
  EXPECT_EQ(ReportFileNameInRun(request, Date(21, 3, 2005), again), "MO2103-5.TXT");
}

// Mode 2 steps 12 days, the others one year: 25 December + 12 = 37, less 31, is 6 January of the
// next year.
TEST(ReportPeriod, NextPeriodDate) {
  const struct {
    int mode;
    CalendarDate from, to;
  } kCases[] = {
      {2, Date(25, 2, 1996), Date(8, 3, 1996)},  // 25 + 12 = 37, less 29 days of a leap February
      {2, Date(25, 2, 1995), Date(9, 3, 1995)},  {2, Date(25, 12, 1995), Date(6, 1, 1996)},
      {2, Date(19, 2, 1900), Date(3, 3, 1900)},  // 1900 is no leap year
      {2, Date(19, 2, 2000), Date(2, 3, 2000)},  {2, Date(1, 3, 1995), Date(13, 3, 1995)},
      {2, Date(19, 3, 1995), Date(31, 3, 1995)}, {1, Date(21, 3, 1995), Date(21, 3, 1996)},
      {1, Date(29, 2, 1996), Date(29, 2, 1997)},  // day and month unchanged
      {3, Date(5, 3, 1995), Date(5, 3, 1996)},   {4, Date(5, 3, 1995), Date(5, 3, 1996)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.mode << ": " << c.from.day << "." << c.from.month << "." << c.from.year);
    ExpectDate(NextPeriodDate(c.mode, c.from), c.to.day, c.to.month, c.to.year);
  }
}

}  // namespace
}  // namespace forecast
