// The chart program: the horoscope wheel of the chart in the current directory.
#include <string>

#include "chart/chart_picture.h"
#include "chart/chart_program.h"
#include "platform/command_line.h"
#include "platform/cp866.h"

namespace {

constexpr auto kSummary = dos::Cp866("Карта гороскопа из файлов карты в текущем каталоге.");
constexpr auto kPngHelp = dos::Cp866("нарисовать карту в файл PNG без окна и закончить");
constexpr auto kLightHelp = dos::Cp866("с --png: белый фон и тёмные линии, для печати");
constexpr auto kPrintHelp = dos::Cp866("отправить картинку карты в очередь печати");
constexpr auto kLightAlone =
    dos::Cp866("--light только вместе с --png или --print (подробнее: --help)");

constexpr dos::ProgramInfo kProgram = {"chart", kSummary};
constexpr dos::OptionSpec kOptions[] = {
    {"--png", "FILE", kPngHelp},
    {"--light", "", kLightHelp},
    {"--print", "", kPrintHelp},
};

}  // namespace

int main(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  // The window has no light variant: --light alone is a wrong option combination.
  if (dos::HasOption(line, "--light") && !dos::HasOption(line, "--png") &&
      !dos::HasOption(line, "--print")) {
    dos::WriteProgramError(kProgram.name, kLightAlone);
    return dos::kUsageStatus;
  }
  static chart::ChartState state;
  if (dos::HasOption(line, "--png")) {
    return chart::WriteChartPicture(state, dos::OptionValue(line, "--png"),
                                    dos::HasOption(line, "--light"));
  }
  if (dos::HasOption(line, "--print")) return chart::PrintChartPicture(state);
  return chart::RunChart(state);
}
