// The chart program: the horoscope wheel of the chart in the current directory.
#include <string>

#include "chart/chart_picture.h"
#include "chart/chart_program.h"
#include "messages/chart.h"
#include "platform/command_line.h"

namespace {

constexpr dos::ProgramInfo kProgram = {"chart", chart::kSummary};
constexpr dos::OptionSpec kOptions[] = {
    {"--png", "FILE", chart::kPngHelp},
    {"--light", "", chart::kLightHelp},
    {"--print", "", chart::kPrintHelp},
};

}  // namespace

int main(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  // The window has no light variant: --light alone is a wrong option combination.
  if (dos::HasOption(line, "--light") && !dos::HasOption(line, "--png") &&
      !dos::HasOption(line, "--print")) {
    dos::WriteProgramError(kProgram.name, chart::kLightAlone);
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
