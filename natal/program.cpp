/*
 * Turns the command line into a cast chart. NatalMain parses the arguments, then either starts the
 * questions or passes the options to RunNatal, which the questions call too once they are
 * answered. RunNatal sends returns to RunReturn; for a birth it checks the typed text, resolves
 * the places, finds the zone offset and fills the CastRequest for CastAndWrite. The order matters:
 * the offset lookup needs the birth place, and a step that fails ends the run before anything is
 * cast.
 */
#include "natal/program.h"

#include <optional>

#include "formats/birth_input.h"
#include "formats/chart_journal.h"
#include "formats/geo_places.h"
#include "messages/natal.h"
#include "natal/dialogue.h"
#include "natal/output.h"
#include "natal/places.h"
#include "natal/questions.h"
#include "natal/returns.h"
#include "natal/texts.h"

namespace natal {

namespace {

// The typed birth data, checked; the places are looked up afterwards.
struct BirthData {
  std::string name;  // CP866
  CivilMoment local;
  int houseSystem = 1;
  std::optional<int> zoneOverride;  // seconds east, from --zone
};

// The first fault of the options in the error.
Parsed<BirthData> CheckBirthData(const NatalOptions& o) {
  BirthData b;
  const Parsed<std::string> name = ParseName(o.name);
  if (!name.value) return {std::nullopt, name.error};
  b.name = *name.value;
  const Parsed<CivilMoment> date = ParseDate(o.date, o.julian);
  if (!date.value) return {std::nullopt, date.error};
  // The questions warn as soon as the old style is chosen.
  if (o.julian && !session.interactive) {
    if (const auto warning = LateJulianWarning(o.date, *date.value)) Warn(*warning);
  }
  const Parsed<int> clock = ParseClock(o.time);
  if (!clock.value) return {std::nullopt, clock.error};
  b.local = *date.value;
  // Set after the date is copied, because that copy replaces the whole moment, seconds included.
  b.local.secondsOfDay = *clock.value;
  const Parsed<int> houseSystem = ParseHouseSystem(o.houses.empty() ? "1" : o.houses);
  if (!houseSystem.value) return {std::nullopt, houseSystem.error};
  b.houseSystem = *houseSystem.value;
  // A typed offset of zero still counts as given, since the optional is then set; only an empty
  // text leaves the zone to be looked up.
  if (!o.zone.empty()) {
    const Parsed<int> zone = ParseZone(o.zone);
    if (!zone.value) return {std::nullopt, zone.error};
    b.zoneOverride = zone.value;
  }
  if (o.place.empty()) return {std::nullopt, Utf8(kNoBirthPlace)};
  return {b, {}};
}

}  // namespace

int RunNatal(const NatalOptions& o) {
  // Returns branch off before the birth data is checked: RunReturn reads name and positions from
  // the chart in the current directory.
  if (!o.solarYear.empty() || !o.lunarMonth.empty()) {
    if (!o.solarYear.empty() && !o.lunarMonth.empty()) return Refuse(Utf8(kSolarAndLunar));
    return RunReturn(o);
  }
  const Parsed<BirthData> birthData = CheckBirthData(o);
  if (!birthData.value) return Refuse(birthData.error);
  const BirthData& data = *birthData.value;

  ChartOutput out = OutputOf(o);
  const std::vector<ChartPlace> geo = GeoPlaces(out.geoText);

  const auto birth =
      ResolvePlace(o.place, o.lat, o.lon, geo, Utf8(kBirthPlace), {"--lat", "--lon"});
  if (!birth) return kRefused;
  std::optional<ResolvedPlace> residence;
  const auto residenceName = ParsePlaceName(o.residence);
  // A residence name that does not parse counts as different, so it goes on to ResolvePlace
  // instead of passing for the birth place.
  const bool sameResidence =
      o.residence.empty() ||
      (residenceName.value && FoldName(*residenceName.value) == FoldName(birth->place.name));
  if (!sameResidence) {
    residence = ResolvePlace(o.residence, o.residenceLat, o.residenceLon, geo,
                             Utf8(kResidencePlace), {"--res-lat", "--res-lon"});
    if (!residence) return kRefused;
  }

  if (data.zoneOverride) {
    out.offset = TypedOffset(*data.zoneOverride);
  } else {
    const auto offset = OffsetOfLocal(*birth, data.local);
    if (!offset) return kRefused;
    out.offset = *offset;
  }

  CastRequest& r = out.request;
  r.chartName = data.name;
  // With an offset of 10800 seconds east, 02:00 local becomes 23:00 UT of the day before.
  r.moment = UtOfLocal(data.local, out.offset.seconds);
  r.offsetSeconds = out.offset.seconds;
  r.birth = birth->place;
  r.residenceIsBirthPlace = !residence.has_value();
  if (residence) r.residence = residence->place;
  r.houseSystem = data.houseSystem;
  if (birth->append) out.newPlaces.push_back(birth->place);
  if (residence && residence->append) out.newPlaces.push_back(residence->place);
  // The library gets the local date of birth, which can differ by a day from the UT date in the
  // request.
  if (o.library) PlaceInLibrary(out, DateDisplay(data.local));
  return CastAndWrite(out);
}

namespace {

// Whether the options give nothing of a birth or a return (at most where to write).
bool NoBirthData(const NatalOptions& o) {
  // A text option added to NatalOptions belongs in this list too: NatalMain passes on only the
  // directory when this returns true, so a field left out here would be lost.
  for (const std::string* field :
       {&o.name, &o.date, &o.time, &o.place, &o.lat, &o.lon, &o.residence, &o.residenceLat,
        &o.residenceLon, &o.houses, &o.zone, &o.solarYear, &o.lunarMonth}) {
    if (!field->empty()) return false;
  }
  return !o.julian && !o.library;
}

}  // namespace

int NatalMain(int argc, char** argv) {
  session.interactive = false;
  dos::CommandLine line;
  const int status = StartNatal(argc, argv, line);
  if (status != dos::kRunProgram) return status;
  journal::FinishReplacementsIn(".");
  if (line.options.empty()) return RunInteractive({}, false);
  // --library alone: the questions, the chart into the library.
  if (line.options.size() == 1 && dos::HasOption(line, "--library")) {
    return RunInteractive({}, true);
  }
  const NatalOptions o = OptionsOf(line);
  // `natal --dir DIR` alone: the questions, and the chart into DIR.
  if (!o.dir.empty() && NoBirthData(o)) return RunInteractive(o.dir, false);
  return RunNatal(o);
}

}  // namespace natal
