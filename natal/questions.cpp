#include "natal/questions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/sexagesimal.h"
#include "formats/birth_input.h"
#include "formats/chart_library.h"
#include "messages/natal.h"
#include "natal/dialogue.h"
#include "natal/output.h"
#include "natal/places.h"
#include "natal/program.h"
#include "natal/texts.h"

namespace natal {

namespace {

// The coordinates of a place neither geo.dta nor the atlas knows, asked for and
// checked against geo.dta. False when Esc leaves.
bool AskCoordinates(const std::string& typed, const std::vector<ChartPlace>& geo,
                    const std::string& what, PlaceLookup& lookup, std::string& lat,
                    std::string& lon) {
  Say(Utf8(ask::kPlaceMissing) + Quoted(typed) + Utf8(kNowhere) + ".");
  const auto latitude = AskValid<double>(Utf8(ask::kLatitude), [](const std::string& t) {
    return ParseDdMm(t, 90, Utf8(kLatitude).c_str());
  });
  if (!latitude) return false;
  const auto longitude = AskValid<double>(Utf8(ask::kLongitude), [](const std::string& t) {
    return ParseDdMm(t, 180, Utf8(kLongitude).c_str());
  });
  if (!longitude) return false;
  lookup = LookUpPlace(typed, *latitude, *longitude, geo, what);
  if (lookup.place) {
    lat = *latitude;
    lon = *longitude;
  }
  return true;
}

// One of the atlas places, by its number in the list (the first when there is one).
// Nothing when Esc leaves.
std::optional<std::size_t> ChooseAtlasPlace(const std::vector<AtlasPlace>& c) {
  if (c.size() <= 1) return 0;
  const std::size_t shown = std::min<std::size_t>(c.size(), 15);
  for (std::size_t i = 0; i < shown; ++i) {
    Say(std::to_string(i + 1) + ". " + Utf8(DescribeAtlasPlace(c[i])));
  }
  for (;;) {
    const auto answer = Ask(Utf8(ask::kPlaceNumber));
    if (!answer) return std::nullopt;
    const long n = answer->empty() ? 1 : std::strtol(answer->c_str(), nullptr, 10);
    if (n >= 1 && static_cast<std::size_t>(n) <= shown) return static_cast<std::size_t>(n - 1);
  }
}

// A place typed at a question: from geo.dta, chosen among atlas places, or given
// by coordinates; fills the place and coordinate options. False when Esc leaves.
bool AskPlace(const std::string& question, const std::string& what, bool allowEmpty,
              const std::vector<ChartPlace>& geo, std::string& place, std::string& lat,
              std::string& lon) {
  for (;;) {
    const auto typed = Ask(question);
    if (!typed) return false;
    if (typed->empty() && allowEmpty) {
      place.clear();
      return true;
    }
    PlaceLookup lookup = LookUpPlace(*typed, "", "", geo, what);
    if (lookup.notFound && !AskCoordinates(*typed, geo, what, lookup, lat, lon)) return false;
    if (lookup.place) {
      place = *typed;
      return true;
    }
    if (!lookup.error.empty()) {
      Say(lookup.error);
      continue;
    }
    const auto chosen = ChooseAtlasPlace(lookup.choices);
    if (!chosen) return false;
    std::string error;
    const auto r = FromAtlas(lookup.choices[*chosen], error);
    if (!r) {
      Say(error);
      continue;
    }
    place = Utf8(r->place.name);
    lat = DdMmText(r->place.latitude);
    lon = DdMmText(r->place.longitude);
    // The same name may be in geo.dta already with other coordinates: say so now.
    lookup = LookUpPlace(place, lat, lon, geo, what);
    if (lookup.place) return true;
    Say(lookup.error);
  }
}

bool AskDir(NatalOptions& o) {
  if (o.library) return true;  // a new directory of the library
  const auto dir = Ask(Utf8(ask::kDir), 60);
  if (!dir) return false;
  o.dir = *dir;
  return true;
}

// Where there is no chart, a return is cast for one of the library's natal charts:
// they are listed, numbered, and the one chosen becomes the current directory.
// False on Esc; true (nothing asked) when the library has no natal chart.
bool ChooseNatalChart() {
  std::vector<library::LibraryChart> charts;
  for (library::LibraryChart& c : library::ListCharts(library::LibraryDir())) {
    if (c.kind == library::ChartKind::kNatal) charts.push_back(std::move(c));
  }
  if (charts.empty()) return true;
  Say(Utf8(kLibraryHeading));
  for (std::size_t i = 0; i < charts.size(); ++i) {
    Say(Utf8(library::ListLine(static_cast<int>(i) + 1, charts[i], kNatalKind)));
  }
  for (;;) {
    const auto answer = Ask(Utf8(kChartNumberPrompt));
    if (!answer) return false;
    const bool digits =
        answer->size() <= 4 && answer->find_first_not_of("0123456789") == std::string::npos;
    const std::size_t number = answer->empty() ? 1 : (digits ? std::stoul(*answer) : 0);
    std::error_code ec;
    if (number >= 1 && number <= charts.size()) {
      std::filesystem::current_path(charts[number - 1].dir, ec);
      if (!ec) return true;
    }
  }
}

// A solar ("2") or lunar return: its year or month, its place, its directory; where
// there is no chart, the library's natal chart it is cast for first.
int AskReturn(const std::string& choice, bool intoLibrary, const std::vector<ChartPlace>& geo) {
  NatalOptions o;
  o.library = intoLibrary;
  if (!library::HoldsChart(".") && !ChooseNatalChart()) return kRefused;
  const auto when =
      choice == "2"
          ? AskValid<CivilMoment>(Utf8(ask::kYear),
                                  [](const std::string& t) {
                                    return t.size() == 4 ? ParseMonth("01." + t) : ParseMonth("");
                                  })
          : AskValid<CivilMoment>(Utf8(ask::kMonth), ParseMonth);
  if (!when) return kRefused;
  (choice == "2" ? o.solarYear : o.lunarMonth) = *when;
  if (!AskPlace(Utf8(ask::kReturnPlace), Utf8(kPlace), true, geo, o.place, o.lat, o.lon)) {
    return kRefused;
  }
  if (!AskDir(o)) return kRefused;
  return RunNatal(o);
}

// The birth date, and for a date before the calendar reform whether it is of the
// old style. False when Esc leaves or the date is no Julian date.
bool AskDate(NatalOptions& o) {
  const auto date = AskValid<CivilMoment>(Utf8(ask::kDate),
                                          [](const std::string& t) { return ParseDate(t, false); });
  if (!date) return false;
  o.date = *date;
  if (!JulianInCivilUse(*ParseDate(o.date, false).value)) return true;
  const auto oldStyle = Ask(Utf8(ask::kOldStyle));
  if (!oldStyle) return false;
  o.julian = IsYes(*oldStyle);
  if (!o.julian) return true;
  const Parsed<CivilMoment> julian = ParseDate(o.date, true);
  if (!julian.value) {
    Say(julian.error);
    return false;
  }
  if (const auto warning = LateJulianWarning(o.date, *julian.value)) Warn(*warning);
  return true;
}

// The zone: the database's offset, confirmed or replaced; at a clock change the
// user says which. False when Esc leaves.
bool AskZone(NatalOptions& o, const std::vector<ChartPlace>& geo) {
  PlaceLookup birth = LookUpPlace(o.place, o.lat, o.lon, geo, Utf8(kBirthPlace));
  CivilMoment local = *ParseDate(o.date, o.julian).value;
  local.secondsOfDay = *ParseClock(o.time).value;
  bool found = false;
  if (birth.place && !birth.place->zoneName.empty()) {
    const ZoneLookup z =
        ZoneAtLocalTime(birth.place->zoneName, local.year, local.month, local.day,
                        local.secondsOfDay, astro::DegreesFromDdMm(birth.place->place.longitude));
    if (z.kind == LocalTimeKind::kUnique) {
      Say(Utf8(kZoneFound) + DescribeOffset(z.options[0]));
      found = true;
    } else if (z.kind != LocalTimeKind::kUnknownZone) {
      Say(Utf8(z.kind == LocalTimeKind::kAmbiguous ? std::string_view(kTwiceCapital)
                                                   : std::string_view(kNeverCapital)) +
          Utf8(kClockChange) + "1 - " + DescribeOffset(z.options[0]) + ", 2 - " +
          DescribeOffset(z.options[1]));
      for (;;) {
        const auto answer = Ask(Utf8(ask::kWhichZone));
        if (!answer) return false;
        if (*answer == "1" || *answer == "2") {
          o.zone = ZoneText(z.options[*answer == "1" ? 0 : 1].seconds);
          return true;
        }
      }
    }
  }
  const auto zone =
      AskValid<int>(Utf8(found ? std::string_view(ask::kZoneOrThis) : std::string_view(ask::kZone)),
                    [found](const std::string& t) {
                      return t.empty() && found ? Parsed<int>{0, {}} : ParseZone(t);
                    });
  if (!zone) return false;
  o.zone = *zone;
  return true;
}

// A natal chart: name, birth date and time, places, house system, zone, directory.
int AskNatal(bool intoLibrary, const std::vector<ChartPlace>& geo) {
  NatalOptions o;
  o.library = intoLibrary;
  const auto name = AskValid<std::string>(Utf8(ask::kName), ParseName);
  if (!name) return kRefused;
  o.name = *name;
  if (!AskDate(o)) return kRefused;
  const auto time = AskValid<int>(Utf8(ask::kTime), ParseClock);
  if (!time) return kRefused;
  o.time = *time;
  if (!AskPlace(Utf8(ask::kBirthPlace), Utf8(kBirthPlace), false, geo, o.place, o.lat, o.lon)) {
    return kRefused;
  }
  if (!AskPlace(Utf8(ask::kResidence), Utf8(kResidencePlace), true, geo, o.residence,
                o.residenceLat, o.residenceLon)) {
    return kRefused;
  }
  const auto houses = AskValid<int>(Utf8(ask::kHouses), [](const std::string& t) {
    return ParseHouseSystem(t.empty() ? "1" : t);
  });
  if (!houses) return kRefused;
  o.houses = houses->empty() ? "1" : *houses;
  if (!AskZone(o, geo)) return kRefused;
  if (!AskDir(o)) return kRefused;
  return RunNatal(o);
}

int AskAndRun(bool intoLibrary) {
  Say(Utf8(ask::kWelcome));
  Say(Utf8(ask::kKinds));
  std::string choice;
  for (;;) {
    const auto answer = Ask(Utf8(ask::kChoice));
    if (!answer) return kRefused;
    choice = answer->empty() ? "1" : *answer;
    if (choice == "1" || choice == "2" || choice == "3") break;
  }
  ChartOutput probe;
  ReadGeo(probe);
  const std::vector<ChartPlace> geo = GeoPlaces(probe.geoText);
  return choice == "1" ? AskNatal(intoLibrary, geo) : AskReturn(choice, intoLibrary, geo);
}

}  // namespace

int RunInteractive(bool intoLibrary) {
  session.interactive = true;
  const int status = AskAndRun(intoLibrary);
  session.interactive = false;
  return status;
}

}  // namespace natal
