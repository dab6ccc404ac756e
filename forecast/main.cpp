// forecast: progressions and directions of the chart in the current directory.

#include "astro/swiss_ephemeris.h"
#include "forecast/program.h"
#include "platform/command_line.h"
#include "platform/cp866.h"

namespace {

constexpr auto kSummary =
    dos::Cp866("Прогрессии и дирекции карты из файлов карты в текущем каталоге.");
constexpr auto kUtf8Help = dos::Cp866("писать файлы отчётов в UTF-8 вместо CP866");
constexpr auto kEphemerisHelp =
    dos::Cp866("swiss: прогрессии тел по Swiss Ephemeris (theory: своя теория, по умолчанию)");

constexpr auto kEphemerisValues = dos::Cp866("--ephemeris: ожидается swiss или theory");

constexpr dos::ProgramInfo kProgram = {"forecast", kSummary};
constexpr dos::OptionSpec kOptions[] = {
    {"--utf8", "", kUtf8Help},
    {"--ephemeris", "NAME", kEphemerisHelp},
};

}  // namespace

int main(int argc, char** argv) {
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  forecast::ForecastOptions options;
  options.reportsInUtf8 = dos::HasOption(line, "--utf8");
  const std::string ephemeris = dos::OptionValue(line, "--ephemeris");
  if (ephemeris == "swiss") {
    // No silent fall-back: without the ephemeris files the forecast does not start.
    const astro::SwissResult check = astro::CheckSwissEphemeris(2451545.0);
    if (!check.ok) {
      dos::WriteProgramError("forecast", dos::Utf8ToCp866(check.error));
      return 1;
    }
    options.ephemeris = forecast::EphemerisSource::kSwiss;
  } else if (!ephemeris.empty() && ephemeris != "theory") {
    dos::WriteProgramError("forecast", kEphemerisValues);
    return dos::kUsageStatus;
  }
  return forecast::RunForecastProgram(options);
}
