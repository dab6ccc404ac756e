/*
 * Lists the charts with numbers from 1 and asks until the answer names one or ends the choice. The
 * choice takes effect through the process's current directory, so files opened later by relative
 * path come from the chosen chart.
 */
#include "forecast/chart_choice.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "messages/forecast.h"
#include "platform/console/console.h"
#include "platform/cp866.h"

namespace forecast {
namespace {

std::string_view KindText(library::ChartKind kind) {
  if (kind == library::ChartKind::kSolar) return kSolarKind.view();
  if (kind == library::ChartKind::kLunar) return kLunarKind.view();
  return kNatalKind.view();
}

void Line(std::string_view cp866) {
  con::Write(cp866);
  con::EndLine();
}

}  // namespace

ChartChoice ChooseLibraryChart(const std::vector<library::LibraryChart>& charts) {
  Line(kLibraryHeading);
  for (std::size_t i = 0; i < charts.size(); ++i) {
    Line(library::ListLine(static_cast<int>(i) + 1, charts[i], KindText(charts[i].kind)));
  }
  for (;;) {
    con::Write(kChartNumberPrompt);
    const std::string typed = con::ReadLine(4);
    // This test has to come first: an ended input would otherwise count as Enter and pick chart 1.
    if (con::InputEnded() && typed.empty()) return ChartChoice::kLeave;
    const bool digits =
        !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos;
    // Anything but digits becomes -1, which fits neither test below and brings the prompt again.
    const int number = typed.empty() ? 1 : (digits ? std::stoi(typed) : -1);
    if (number == 0) return ChartChoice::kLeave;
    if (number >= 1 && number <= static_cast<int>(charts.size())) {
      std::error_code ec;
      std::filesystem::current_path(charts[number - 1].dir, ec);
      if (!ec) return ChartChoice::kChosen;
      Line(std::string(kCannotOpenChart) + dos::Utf8ToCp866(charts[number - 1].dir.string()));
    }
  }
}

}  // namespace forecast
