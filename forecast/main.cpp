// forecast: progressions and directions of the chart in the current directory.
#include <span>

#include "forecast/program.h"
#include "platform/command_line.h"
#include "platform/cp866.h"
#include "platform/data_places.h"

namespace {

constexpr auto kSummary =
    dos::Cp866("Прогрессии и дирекции карты из файлов карты в текущем каталоге.");
constexpr auto kUtf8Help = dos::Cp866("писать файлы отчётов в UTF-8 вместо CP866");

constexpr dos::ProgramInfo kProgram = {"forecast", kSummary};
constexpr dos::OptionSpec kOptions[] = {
    {"--utf8", "", kUtf8Help},
};

}  // namespace

int main(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::ParseCommandLine(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)),
      kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  dos::UseDataPlaces(dos::InstalledDataPlaces());
  forecast::ForecastOptions options;
  options.reportsInUtf8 = dos::HasOption(line, "--utf8");
  return forecast::RunForecastProgram(options);
}
