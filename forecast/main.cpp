// forecast: progressions and directions of the chart in the current directory.

#include "astro/swiss_ephemeris.h"
#include "forecast/program.h"
#include "messages/forecast.h"
#include "platform/command_line.h"
#include "platform/cp866.h"

namespace {

constexpr dos::ProgramInfo kProgram = {"forecast", forecast::kSummary};
constexpr dos::OptionSpec kOptions[] = {
    {"--utf8", "", forecast::kUtf8Help},
    {"--ephemeris", "NAME", forecast::kEphemerisHelp},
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
    dos::WriteProgramError("forecast", forecast::kEphemerisValues);
    return dos::kUsageStatus;
  }
  return forecast::RunForecastProgram(options);
}
