#include "natal/returns.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "astro/forecast_houses.h"
#include "astro/sexagesimal.h"
#include "astro/swiss_ephemeris.h"
#include "formats/birth_input.h"
#include "formats/chart_journal.h"
#include "formats/chart_layout.h"
#include "formats/chart_set.h"
#include "formats/geo_places.h"
#include "formats/zone_file.h"
#include "messages/natal.h"
#include "natal/dialogue.h"
#include "natal/output.h"
#include "natal/places.h"
#include "natal/texts.h"
#include "platform/directory_lock.h"
#include "platform/dos_file.h"

namespace natal {

namespace fs = std::filesystem;

namespace {

// The chart in the current directory, as a return needs it.
struct NatalOfDirectory {
  std::string name;  // CP866
  std::string birthPlace, residencePlace;
  std::optional<ChartPlace> residence;  // from the chart's own lines, when they read well
  double zone = 0;
  double sun = 0, moon = 0;
  int houseSystem = 1;
  int year = 0;
};

// The lines of a chart file of the current directory, its name matched as the chart
// and forecast programs match it (in any case).
std::vector<std::string> FileLines(const char* name) {
  return TextLines(ReadWhole(dos::ResolvePath(name)));
}

// The chart's lines, read as the return needs them.
NatalOfDirectory NatalOfLines(const std::vector<std::string>& org1,
                              const std::vector<std::string>& orgd,
                              const std::vector<std::string>& hsystem) {
  using namespace formats;
  NatalOfDirectory n;
  n.name = ChartNameOfLine(org1[kOrg1Name]);
  n.birthPlace = org1[kOrg1BirthPlace];
  n.residencePlace = org1[kOrg1ResidencePlace];
  const std::string& lonText = org1[kOrg1ResidenceLongitude];
  const std::string& latText = org1[kOrg1ResidenceLatitude];
  char* lonEnd = nullptr;
  char* latEnd = nullptr;
  const double lon = std::strtod(lonText.c_str(), &lonEnd);
  const double lat = std::strtod(latText.c_str(), &latEnd);
  if (!n.residencePlace.empty() && lonEnd != lonText.c_str() && latEnd != latText.c_str() &&
      std::fabs(lon) <= 180 && std::fabs(lat) <= 90) {
    n.residence = ChartPlace{n.residencePlace, lon, lat};
  }
  // Checked with the ranges of the chart and forecast programs: nothing absurd
  // reaches the crossing search.
  n.zone = ChartValue(org1[kOrg1Zone], -kMaxZoneHours, kMaxZoneHours, "org1.dta");
  n.moon = BodyLongitudeOfLine(orgd[kOrgdFirstBody + astro::kChartMoon], "orgd.dta");
  n.sun = BodyLongitudeOfLine(orgd[kOrgdFirstBody + astro::kChartSun], "orgd.dta");
  n.houseSystem = std::atoi(hsystem[0].c_str());
  const std::string& date = orgd[kOrgdDate];
  n.year = std::atoi(date.substr(date.size() >= 4 ? date.size() - 4 : 0).c_str());
  if (n.houseSystem < 1 || n.houseSystem > forecast::kLastHouseSystem) n.houseSystem = 1;
  return n;
}

std::optional<NatalOfDirectory> ReadNatalOfDirectory() {
  // Read under the directory's lock, after an unfinished replacement is finished.
  dos::DirectoryLock lock;
  std::string unreadable;
  if (!journal::OpenChartDirectory(lock, ".", unreadable)) {
    Refuse(Utf8(unreadable));
    return std::nullopt;
  }
  std::error_code ec;
  for (const char* name : {"org1.dta", "orgd.dta", "hsystem.dta"}) {
    if (!fs::exists(dos::ResolvePath(name), ec)) {
      Refuse(Utf8(kNoFileHere) + name + Utf8(kNoNatalChart));
      return std::nullopt;
    }
  }
  const auto org1 = FileLines("org1.dta");
  const auto orgd = FileLines("orgd.dta");
  const auto hsystem = FileLines("hsystem.dta");
  if (org1.size() <= formats::kOrg1ResidencePlace || orgd.size() <= formats::kOrgdClock ||
      hsystem.empty()) {
    Refuse(Utf8(kIncompleteChart));
    return std::nullopt;
  }
  if (orgd[formats::kOrgdName] == "solar" || orgd[formats::kOrgdName] == "lunar") {
    Refuse(Utf8(kReturnHere));
    return std::nullopt;
  }
  return NatalOfLines(org1, orgd, hsystem);
}

// The month or year from which the return is looked for.
std::optional<CivilMoment> ReturnFrom(const NatalOptions& o) {
  if (!o.solarYear.empty()) {
    const Parsed<CivilMoment> y = ParseMonth("01." + o.solarYear);
    if (!y.value || o.solarYear.size() != 4) {
      Refuse(Utf8(kYearWord) + Quoted(o.solarYear) + Utf8(kNeedYear));
      return std::nullopt;
    }
    return y.value;
  }
  const Parsed<CivilMoment> m = ParseMonth(o.lunarMonth);
  if (!m.value) Refuse(m.error);
  return m.value;
}

// The return's place and the residence (none when it is the return's place).
struct ReturnPlaces {
  ResolvedPlace place;
  std::optional<ResolvedPlace> residence;
};

// The return is cast for the residence (or --place); the residence stays the local
// set when the return place is another.
std::optional<ReturnPlaces> PlacesOfReturn(const NatalOptions& o, const NatalOfDirectory& natal,
                                           const std::vector<ChartPlace>& geo) {
  const std::string residenceName =
      natal.residencePlace.empty() ? natal.birthPlace : natal.residencePlace;
  const std::string placeTyped = o.place.empty() ? Utf8(residenceName) : o.place;
  const auto place =
      ResolvePlace(placeTyped, o.lat, o.lon, geo, Utf8(kReturnPlace), {"--lat", "--lon"});
  if (!place) return std::nullopt;
  ReturnPlaces out{*place, std::nullopt};
  if (FoldName(place->place.name) != FoldName(residenceName)) {
    // The chart knows its residence: its coordinates are taken as they stand, so
    // that a name shared by several places needs no choice.
    if (natal.residence) {
      out.residence = ResolvedPlace{*natal.residence, "", false, {}};
    } else {
      out.residence = ResolvePlace(Utf8(residenceName), "", "", geo, Utf8(kResidencePlace), {});
    }
    if (!out.residence) return std::nullopt;
  }
  return out;
}

}  // namespace

int RunReturn(const NatalOptions& o) {
  const bool solar = !o.solarYear.empty();
  const auto from = ReturnFrom(o);
  if (!from) return kRefused;
  const auto natal = ReadNatalOfDirectory();
  if (!natal) return kRefused;

  ChartOutput out = OutputOf(o);
  const auto places = PlacesOfReturn(o, *natal, GeoPlaces(out.geoText));
  if (!places) return kRefused;
  const ResolvedPlace& place = places->place;
  const std::optional<ResolvedPlace>& residence = places->residence;

  const double start = JulianDayOfUt(UtOfLocal(*from, 0));
  double moment = 0;
  const astro::SwissResult crossing = solar ? astro::SunCrossing(natal->sun, start, moment)
                                            : astro::MoonCrossing(natal->moon, start, moment);
  if (!crossing.ok) return Refuse(crossing.error);

  CastRequest& r = out.request;
  r.chartName = natal->name;
  r.kind = solar ? ReturnKind::kSolar : ReturnKind::kLunar;
  r.moment = UtOfJulianDay(moment);
  r.birth = place.place;
  r.residenceIsBirthPlace = !residence.has_value();
  if (residence) r.residence = residence->place;
  r.houseSystem = natal->houseSystem;
  if (!o.zone.empty()) {
    const Parsed<int> zone = ParseZone(o.zone);
    if (!zone.value) return Refuse(zone.error);
    out.offset = TypedOffset(*zone.value);
  } else if (const auto z = ZoneAtUt(place.zoneName, r.moment,
                                     astro::DegreesFromDdMm(place.place.longitude))) {
    out.offset = *z;
  } else {
    out.offset = TypedOffset(static_cast<int>(std::lround(natal->zone * 3600)));
  }
  r.offsetSeconds = out.offset.seconds;
  if (place.append) out.newPlaces.push_back(place.place);
  if (residence && residence->append) out.newPlaces.push_back(residence->place);
  // A return of a library chart goes beside it.
  if (o.library || (o.dir.empty() && InLibraryChart())) {
    PlaceInLibrary(out, DateDisplay(LocalOfUt(r.moment, out.offset.seconds)));
  }
  return CastAndWrite(out);
}

}  // namespace natal
