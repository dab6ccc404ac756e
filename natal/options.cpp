#include "natal/options.h"

#include <array>
#include <iterator>

#include "messages/natal.h"

namespace natal {

namespace {

constexpr dos::ProgramInfo kProgram = {"natal", kSummary};

// One option of natal: its line of --help and the field of NatalOptions it fills,
// the value for an option with one, else the flag set when it is given.
struct NatalOption {
  dos::OptionSpec usage;
  std::string NatalOptions::*value = nullptr;
  bool NatalOptions::*flag = nullptr;
};

constexpr NatalOption kNatalOptions[] = {
    {{"--name", kNameValue, kNameHelp}, &NatalOptions::name},
    {{"--date", kDateValue, kDateHelp}, &NatalOptions::date},
    {{"--time", kTimeValue, kTimeHelp}, &NatalOptions::time},
    {{"--julian", "", kJulianHelp}, nullptr, &NatalOptions::julian},
    {{"--place", kPlaceValue, kPlaceHelp}, &NatalOptions::place},
    {{"--lat", kDdMmValue, kLatHelp}, &NatalOptions::lat},
    {{"--lon", kDdMmValue, kLonHelp}, &NatalOptions::lon},
    {{"--residence", kPlaceValue, kResidenceHelp}, &NatalOptions::residence},
    {{"--res-lat", kDdMmValue, kResLatHelp}, &NatalOptions::residenceLat},
    {{"--res-lon", kDdMmValue, kResLonHelp}, &NatalOptions::residenceLon},
    {{"--houses", "N", kHousesHelp}, &NatalOptions::houses},
    {{"--zone", kZoneValue, kZoneHelp}, &NatalOptions::zone},
    {{"--dir", kDirValue, kDirHelp}, &NatalOptions::dir},
    {{"--force", "", kForceHelp}, nullptr, &NatalOptions::force},
    {{"--library", "", kLibraryHelp}, nullptr, &NatalOptions::library},
    {{"--solar", kYearValue, kSolarHelp}, &NatalOptions::solarYear},
    {{"--lunar", kMonthValue, kLunarHelp}, &NatalOptions::lunarMonth},
};

// The options as the command line reads them, in the order of --help.
constexpr auto kOptions = [] {
  std::array<dos::OptionSpec, std::size(kNatalOptions)> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = kNatalOptions[i].usage;
  return table;
}();

}  // namespace

NatalOptions OptionsOf(const dos::CommandLine& line) {
  NatalOptions o;
  for (const NatalOption& option : kNatalOptions) {
    if (option.value != nullptr) o.*option.value = dos::OptionValue(line, option.usage.name);
    if (option.flag != nullptr) o.*option.flag = dos::HasOption(line, option.usage.name);
  }
  return o;
}

int ParseNatalCommandLine(std::span<const char* const> args, dos::CommandLine& line) {
  return dos::ParseCommandLine(args, kProgram, kOptions, line);
}

int StartNatal(int argc, char** argv, dos::CommandLine& line) {
  return dos::StartProgram(argc, argv, kProgram, kOptions, line);
}

}  // namespace natal
