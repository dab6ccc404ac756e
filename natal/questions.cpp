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
#include "formats/zone_file.h"
#include "messages/natal.h"
#include "natal/dialogue.h"
#include "natal/output.h"
#include "natal/places.h"
#include "natal/program.h"
#include "natal/texts.h"
#include "platform/console/console.h"

namespace natal {

namespace {

// How a question ended: answered (go on), or Esc on an empty answer (go back one
// question), or not asked at all because it does not apply (go on the same way).
enum class Step { kNext, kBack, kSkip };

// The coordinates of a place that is not found: latitude, then longitude. Enter on
// an empty latitude, or Esc there, types the place again; Esc on an empty
// longitude goes back to the latitude.
Step AskCoordinates(std::string& lat, std::string& lon) {
  for (;;) {
    const auto latitude = AskValid<double>(Utf8(ask::kLatitude), [](const std::string& t) {
      return t.empty() ? Parsed<double>{0.0, {}} : ParseDdMm(t, 90, Utf8(kLatitude).c_str());
    });
    if (!latitude || latitude->empty()) return Step::kBack;
    const auto longitude = AskValid<double>(Utf8(ask::kLongitude), [](const std::string& t) {
      return ParseDdMm(t, 180, Utf8(kLongitude).c_str());
    });
    if (!longitude) continue;
    lat = *latitude;
    lon = *longitude;
    return Step::kNext;
  }
}

// One of the atlas places, by its number in the list (the first when there is one).
// Nothing when Esc goes back.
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

// The atlas place chosen among the lookup's: its name and coordinates into the
// options, said with its coordinates and zone. False when it cannot be taken.
bool TakeAtlasPlace(const AtlasPlace& taken, const std::vector<ChartPlace>& geo,
                    const std::string& what, std::string& place, std::string& lat,
                    std::string& lon) {
  std::string error;
  const auto r = FromAtlas(taken, geo, error);
  if (!r) {
    Say(error);
    return false;
  }
  place = Utf8(r->place.name);
  lat = DdMmText(r->place.latitude);
  lon = DdMmText(r->place.longitude);
  // The same name may be in geo.dta already with other coordinates: say so now.
  const PlaceLookup lookup = LookUpPlace(place, lat, lon, geo, what);
  if (!lookup.place) {
    Say(lookup.error);
    return false;
  }
  Say(what + ": " +
      (r->append ? Utf8(DescribeAtlasPlace(taken)) + ", " + taken.zone + Utf8(kFromAtlas)
                 : GeoRecordText(r->place)));
  return true;
}

// A place typed at a question: from geo.dta, chosen among atlas places, or given
// by coordinates; fills the place and coordinate options. A place that is not
// found is typed again or given by its coordinates; kBack when Esc on the empty
// name goes back a question.
Step AskPlace(const std::string& question, const std::string& what, bool allowEmpty,
              const std::vector<ChartPlace>& geo, std::string& place, std::string& lat,
              std::string& lon) {
  for (;;) {
    const auto typed = Ask(question);
    if (!typed) return Step::kBack;
    lat.clear();
    lon.clear();
    if (typed->empty() && allowEmpty) {
      place.clear();
      return Step::kNext;
    }
    PlaceLookup lookup = LookUpPlace(*typed, "", "", geo, what);
    if (lookup.notFound || lookup.atZero) {
      Say(lookup.notFound
              ? Utf8(ask::kPlaceMissing) + Quoted(*typed) + Utf8(kNowhere) + Utf8(ask::kTypeAgain)
              : lookup.error);
      std::string latitude, longitude;
      if (AskCoordinates(latitude, longitude) == Step::kBack) continue;
      lookup = LookUpPlace(*typed, latitude, longitude, geo, what);
      if (lookup.place) {
        lat = latitude;
        lon = longitude;
      }
    }
    if (lookup.place) {
      if (!lookup.place->note.empty()) Warn(lookup.place->note);
      place = *typed;
      return Step::kNext;
    }
    if (!lookup.error.empty()) {
      Say(lookup.error);
      continue;
    }
    const auto chosen = ChooseAtlasPlace(lookup.choices);
    if (chosen && TakeAtlasPlace(lookup.choices[*chosen], geo, what, place, lat, lon)) {
      return Step::kNext;
    }
  }
}

// The answers of the questions, as the options they stand for.
struct Questions {
  NatalOptions o;
  std::string choice = "1";  // 1 natal chart, 2 solar return, 3 lunar return
  std::vector<ChartPlace> geo;
  bool dirGiven = false;           // natal --dir DIR: the chart goes there, not asked
  std::filesystem::path startDir;  // the current directory the questions began in
};

// Asks until `parse` accepts; the answer goes into `field`.
template <typename T, typename Parse>
Step AskInto(const std::string& question, Parse parse, std::string& field) {
  const auto answer = AskValid<T>(question, parse);
  if (!answer) return Step::kBack;
  field = *answer;
  return Step::kNext;
}

Step AskKind(Questions& q) {
  for (;;) {
    const auto answer = Ask(Utf8(ask::kChoice));
    if (!answer) return Step::kBack;
    q.choice = answer->empty() ? "1" : *answer;
    if (q.choice == "1" || q.choice == "2" || q.choice == "3") return Step::kNext;
  }
}

Step AskDir(Questions& q) {
  if (q.dirGiven || q.o.library) return Step::kSkip;  // given, or a new library directory
  const auto dir = Ask(Utf8(ask::kDir), 60);
  if (!dir) return Step::kBack;
  q.o.dir = *dir;
  return Step::kNext;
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

// Where there is no chart here, the library's natal chart a return is cast for;
// the current directory is the one the questions began in until it is chosen.
Step AskReturnChart(Questions& q) {
  std::error_code ec;
  std::filesystem::current_path(q.startDir, ec);
  if (library::HoldsChart(".")) return Step::kSkip;
  return ChooseNatalChart() ? Step::kNext : Step::kBack;
}

Step AskReturnMoment(Questions& q) {
  q.o.solarYear.clear();
  q.o.lunarMonth.clear();
  if (q.choice == "2") {
    return AskInto<CivilMoment>(
        Utf8(ask::kYear),
        [](const std::string& t) { return t.size() == 4 ? ParseMonth("01." + t) : ParseMonth(""); },
        q.o.solarYear);
  }
  return AskInto<CivilMoment>(Utf8(ask::kMonth), ParseMonth, q.o.lunarMonth);
}

// Whether the date is of the old style, for a date before the calendar reform.
Step AskOldStyle(Questions& q) {
  q.o.julian = false;
  if (!JulianInCivilUse(*ParseDate(q.o.date, false).value)) return Step::kSkip;
  for (;;) {
    const auto oldStyle = Ask(Utf8(ask::kOldStyle));
    if (!oldStyle) return Step::kBack;
    q.o.julian = IsYes(*oldStyle);
    if (!q.o.julian) return Step::kNext;
    const Parsed<CivilMoment> julian = ParseDate(q.o.date, true);
    if (!julian.value) {
      Say(julian.error);
      continue;
    }
    if (const auto warning = LateJulianWarning(q.o.date, *julian.value)) Warn(*warning);
    return Step::kNext;
  }
}

// The zone: the database's offset, confirmed or replaced; at a clock change the
// user says which.
Step AskZone(Questions& q) {
  NatalOptions& o = q.o;
  o.zone.clear();
  PlaceLookup birth = LookUpPlace(o.place, o.lat, o.lon, q.geo, Utf8(kBirthPlace));
  CivilMoment local = *ParseDate(o.date, o.julian).value;
  local.secondsOfDay = *ParseClock(o.time).value;
  bool found = false;
  if (birth.place && !birth.place->zoneName.empty()) {
    const ZoneLookup z =
        ZoneAtLocalTime(birth.place->zoneName, local.year, local.month, local.day,
                        local.secondsOfDay, astro::DegreesFromDdMm(birth.place->place.longitude));
    if (z.kind == LocalTimeKind::kUnique) {
      Say(Utf8(kZoneFound) + DescribeZoneOffset(z.options[0]));
      found = true;
    } else if (z.kind != LocalTimeKind::kUnknownZone) {
      Say(Utf8(z.kind == LocalTimeKind::kAmbiguous ? std::string_view(kTwiceCapital)
                                                   : std::string_view(kNeverCapital)) +
          Utf8(kClockChange) + "1 - " + DescribeOffset(z.options[0]) + ", 2 - " +
          DescribeOffset(z.options[1]));
      for (;;) {
        const auto answer = Ask(Utf8(ask::kWhichZone));
        if (!answer) return Step::kBack;
        if (*answer == "1" || *answer == "2") {
          o.zone = ZoneText(z.options[*answer == "1" ? 0 : 1].seconds);
          return Step::kNext;
        }
      }
    }
  }
  return AskInto<int>(
      Utf8(found ? std::string_view(ask::kZoneOrThis) : std::string_view(ask::kZone)),
      [found](const std::string& t) {
        return t.empty() && found ? Parsed<int>{0, {}} : ParseZone(t);
      },
      o.zone);
}

// Question `index` of a return: the chart, the year or month, the place, the
// directory.
Step AskReturnQuestion(Questions& q, int index) {
  NatalOptions& o = q.o;
  switch (index) {
    case 1:
      return AskReturnChart(q);
    case 2:
      return AskReturnMoment(q);
    case 3:
      return AskPlace(Utf8(ask::kReturnPlace), Utf8(kPlace), true, q.geo, o.place, o.lat, o.lon);
    default:
      return AskDir(q);
  }
}

// Question `index` of the flow for the kind of chart chosen.
Step AskQuestion(Questions& q, int index) {
  NatalOptions& o = q.o;
  if (index == 0) return AskKind(q);
  if (q.choice != "1") return AskReturnQuestion(q, index);
  switch (index) {
    case 1:
      return AskInto<std::string>(Utf8(ask::kName), ParseName, o.name);
    case 2:
      return AskInto<CivilMoment>(
          Utf8(ask::kDate), [](const std::string& t) { return ParseDate(t, false); }, o.date);
    case 3:
      return AskOldStyle(q);
    case 4:
      return AskInto<int>(Utf8(ask::kTime), ParseClock, o.time);
    case 5:
      return AskPlace(Utf8(ask::kBirthPlace), Utf8(kBirthPlace), false, q.geo, o.place, o.lat,
                      o.lon);
    case 6:
      return AskPlace(Utf8(ask::kResidence), Utf8(kResidencePlace), true, q.geo, o.residence,
                      o.residenceLat, o.residenceLon);
    case 7: {
      const Step step = AskInto<int>(
          Utf8(ask::kHouses),
          [](const std::string& t) { return ParseHouseSystem(t.empty() ? "1" : t); }, o.houses);
      if (o.houses.empty()) o.houses = "1";
      return step;
    }
    case 8:
      return AskZone(q);
    default:
      return AskDir(q);
  }
}

// The questions one after another; Esc on an empty answer goes back one question
// (past those that did not apply), at the first one it leaves.
int AskAndRun(const std::string& dir, bool intoLibrary) {
  Say(Utf8(ask::kWelcome));
  Say(Utf8(ask::kKinds));
  Questions q;
  q.o.dir = dir;
  q.o.library = intoLibrary;
  q.dirGiven = !dir.empty();
  std::error_code ec;
  q.startDir = std::filesystem::current_path(ec);
  ChartOutput probe;
  ReadGeo(probe);
  q.geo = GeoPlaces(probe.geoText);
  int index = 0;
  bool forward = true;
  for (;;) {
    const int last = q.choice == "1" ? 9 : 4;
    if (index > last) break;
    const Step step = AskQuestion(q, index);
    if (step == Step::kNext || (step == Step::kSkip && forward)) {
      forward = true;
      ++index;
    } else {
      forward = false;
      if (index == 0) return kRefused;
      --index;
    }
  }
  return RunNatal(q.o);
}

}  // namespace

int RunInteractive(const std::string& dir, bool intoLibrary) {
  session.interactive = true;
  con::MarkCharactersOutsideCodePage(true);  // refused by name, not lost
  const int status = AskAndRun(dir, intoLibrary);
  con::MarkCharactersOutsideCodePage(false);
  session.interactive = false;
  return status;
}

}  // namespace natal
