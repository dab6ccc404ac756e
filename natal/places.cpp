/*
 * Turns a typed place name into coordinates and a time zone, and a local time there into the
 * clock's offset. LookUpPlace tries typed coordinates first, then the geo.dta records, then the
 * atlas, and hands back its result without printing. ResolvePlace builds on it for runs without
 * questions: it says or refuses the outcome and chooses among atlas places by population. The zone
 * name found on the way is what OffsetOfLocal needs later. Coordinates in a ChartPlace are DD.MM
 * numbers, so 50.30 means 50°30' and must be converted before use as degrees.
 */
#include "natal/places.h"

#include <cmath>

#include "astro/sexagesimal.h"
#include "formats/birth_input.h"
#include "formats/zone_file.h"
#include "messages/natal.h"
#include "natal/dialogue.h"
#include "natal/texts.h"

namespace natal {

namespace {

// The zone is borrowed from the nearest atlas place, since a geo.dta record or typed coordinates
// bring none. With no such place it is empty, and OffsetOfLocal then refuses.
std::string ZoneNear(const ChartPlace& p) {
  const auto near =
      NearestAtlasPlace(astro::DegreesFromDdMm(p.latitude), astro::DegreesFromDdMm(p.longitude));
  return near ? near->zone : std::string();
}

// A geo.dta record at exactly 0°/0°: a place stored without its coordinates (an
// answer without a digit reads as 0); no birth place of the users lies there.
bool AtZeroZero(const ChartPlace& p) {
  return p.latitude == 0 && p.longitude == 0;
}

// A place given by its coordinates: new, or the geo.dta place of that name when
// the coordinates agree with it (or it stands at 0°/0°, to be mended).
PlaceLookup PlaceAt(const std::string& name, const std::string& lat, const std::string& lon,
                    const std::vector<ChartPlace>& matches) {
  PlaceLookup out;
  const Parsed<double> latitude = ParseDdMm(lat, 90, Utf8(kLatitude).c_str());
  const Parsed<double> longitude = ParseDdMm(lon, 180, Utf8(kLongitude).c_str());
  // Tested before the parse results, so a missing coordinate is reported as missing and not as a
  // badly typed number.
  if (lat.empty() || lon.empty()) {
    out.error = Utf8(kBothCoordinates);
    return out;
  }
  if (!latitude.value || !longitude.value) {
    out.error = !latitude.value ? latitude.error : longitude.error;
    return out;
  }
  ResolvedPlace r{{name, *longitude.value, *latitude.value}, {}, true, {}};
  // The matches may hold other names too; just an exact name decides whether the place is already
  // in geo.dta.
  for (const ChartPlace& m : matches) {
    if (m.name != r.place.name) continue;
    // The typed coordinates stay in r and no second record is asked for. The loop goes on, because
    // a later record of the same name may still conflict.
    if (AtZeroZero(m)) {
      r.append = false;
      r.note = Utf8(kPlaceWord) + Utf8(m.name) + Utf8(kZeroZeroMended);
      continue;
    }
    // One minute is 0.01 in DD.MM, so 0.001 absorbs rounding alone: 50.00 against 50.01 is already
    // a conflict.
    if (std::fabs(m.longitude - r.place.longitude) > 0.001 ||
        std::fabs(m.latitude - r.place.latitude) > 0.001) {
      out.error = Utf8(kPlaceWord) + Utf8(m.name) + Utf8(kOtherCoordinates) + DdMmText(m.latitude) +
                  ", " + DdMmText(m.longitude) + ")";
      return out;
    }
    r.append = false;
  }
  r.zoneName = ZoneNear(r.place);
  out.place = r;
  return out;
}

}  // namespace

PlaceLookup LookUpPlace(const std::string& typed, const std::string& lat, const std::string& lon,
                        const std::vector<ChartPlace>& geo, const std::string& what) {
  PlaceLookup out;
  const Parsed<std::string> name = ParsePlaceName(typed);
  if (!name.value) {
    out.error = what + ": " + name.error;
    return out;
  }
  const auto matches = MatchGeoPlaces(geo, *name.value);
  // One coordinate is enough to leave the name search, so that PlaceAt can refuse the incomplete
  // pair instead of it being ignored.
  if (!lat.empty() || !lon.empty()) return PlaceAt(*name.value, lat, lon, matches);
  // A single match is taken even when its name differs from the typed one. Among several, just the
  // first is compared with the typed name, so an exact name wins only if MatchGeoPlaces puts it
  // there.
  if (matches.size() == 1 || (!matches.empty() && matches[0].name == *name.value)) {
    if (AtZeroZero(matches[0])) {
      out.atZero = true;
      out.error = what + " " + Quoted(typed) + Utf8(kAtZeroZero);
      return out;
    }
    out.place = ResolvedPlace{matches[0], ZoneNear(matches[0]), false, {}};
    return out;
  }
  if (matches.size() > 1) {
    std::string list;
    for (const ChartPlace& m : matches) list += "\n  " + Utf8(m.name);
    out.error = what + " " + Quoted(typed) + Utf8(kSeveralInGeo) + list;
    return out;
  }
  // Atlas matches are returned as choices with no place and no error, even when there is one; the
  // caller decides. An empty list always comes with an error.
  out.choices = FindAtlasPlaces(*name.value);
  if (out.choices.empty()) {
    out.notFound = true;
    out.error = what + " " + Quoted(typed) + Utf8(kNowhere) + Utf8(kGiveCoordinates);
  }
  return out;
}

std::optional<ResolvedPlace> FromAtlas(const AtlasPlace& a, const std::vector<ChartPlace>& geo,
                                       std::string& error) {
  for (const ChartPlace& p : geo) {
    // The record keeps its own coordinates but takes the atlas zone. A record at 0°/0° is passed
    // over, and the atlas coordinates are used below.
    if (p.name == a.name && !AtZeroZero(p)) return ResolvedPlace{p, a.zone, false, {}};
  }
  // Checked after the search above, as the limit matters just for a name to be added: 25 bytes
  // pass, 26 are refused.
  if (a.name.size() > 25) {
    error = Utf8(kAtlasName) + Utf8(a.name) + Utf8(kAtlasNameTooLong);
    return std::nullopt;
  }
  // ChartPlace takes longitude before latitude; both are doubles, so a swap would compile
  // unnoticed.
  return ResolvedPlace{
      {a.name, astro::DdMmFromDegrees(a.longitude), astro::DdMmFromDegrees(a.latitude)},
      a.zone,
      true,
      {}};
}

// Latitude is shown first, though the record holds longitude first; kFromGeo also closes the
// bracket.
std::string GeoRecordText(const ChartPlace& p) {
  return Utf8(p.name) + " (" + DdMmText(p.latitude) + ", " + DdMmText(p.longitude) + Utf8(kFromGeo);
}

namespace {

// The atlas place taken without a question, said with what else the name has.
std::optional<ResolvedPlace> TakeFromAtlas(const std::vector<AtlasPlace>& c,
                                           const std::vector<ChartPlace>& geo,
                                           const std::string& what,
                                           const CoordinateOptions& options) {
  std::string error;
  auto r = FromAtlas(c[0], geo, error);
  if (!r) {
    Refuse(error);
    return r;
  }
  // The place came from geo.dta after all, so its record is named, not the atlas entry whose
  // coordinates may differ.
  if (!r->append) {
    Say(what + ": " + GeoRecordText(r->place));
    return r;
  }
  std::string taken = what + ": " + Utf8(DescribeAtlasPlace(c[0])) + Utf8(kFromAtlas);
  if (c.size() > 1) {
    taken += Utf8(kLargestOf) + std::to_string(c.size()) + Utf8(kPlacesOfName);
    if (options.lat[0] != '\0')
      taken += Utf8(kOtherPlace) + std::string(options.lat) + Utf8(kAnd) + std::string(options.lon);
    taken += ")";
  }
  Say(taken);
  return r;
}

// The refusal for atlas places of one name that none dominates: they are listed,
// each with the coordinates that choose it.
void RefuseAtlasChoice(const std::vector<AtlasPlace>& c, const std::string& typed,
                       const std::string& what, const CoordinateOptions& options) {
  const bool withOptions = options.lat[0] != '\0';
  std::string list;
  // At most 12 places are listed and the rest counted: for 15 matches the line after them says 3.
  for (std::size_t i = 0; i < c.size() && i < 12; ++i) {
    list += "\n  " + Utf8(DescribeAtlasPlace(c[i]));
    if (withOptions) {
      list += ": " + std::string(options.lat) + " " +
              DdMmText(astro::DdMmFromDegrees(c[i].latitude)) + " " + std::string(options.lon) +
              " " + DdMmText(astro::DdMmFromDegrees(c[i].longitude));
    }
  }
  if (c.size() > 12) list += "\n" + Utf8(kAndMore) + std::to_string(c.size() - 12);
  // 2, 3, 4 места (22, 23 ...), 5 мест, 11-14 мест; there are always two or more.
  const std::size_t n = c.size();
  // For 22 both tests hold, so the "few" form is used; 112 ends in 2 but 112 % 100 is 12, which
  // excludes it.
  const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
  Refuse(what + " " + Quoted(typed) + Utf8(kInAtlas) + std::to_string(n) +
         Utf8(few ? std::string_view(kPlacesOfNameFew) : std::string_view(kPlacesOfName)) +
         Utf8(kNoneDominates) +
         (withOptions ? " (" + std::string(options.lat) + Utf8(kAnd) + std::string(options.lon) +
                            Utf8(kAsInList)
                      : Utf8(kDdMmInBrackets)) +
         ":" + list);
}

}  // namespace

std::optional<ResolvedPlace> ResolvePlace(const std::string& typed, const std::string& lat,
                                          const std::string& lon,
                                          const std::vector<ChartPlace>& geo,
                                          const std::string& what,
                                          const CoordinateOptions& options) {
  PlaceLookup lookup = LookUpPlace(typed, lat, lon, geo, what);
  if (lookup.place) {
    if (!lookup.place->note.empty()) Warn(lookup.place->note);
    return lookup.place;
  }
  if (!lookup.error.empty()) {
    Refuse(lookup.error);
    return std::nullopt;
  }
  const auto& c = lookup.choices;
  // The size test must come first, since c[1] exists only with two or more. The comparison is
  // strict: 1,000,000 against 90,000 is taken, against 100,000 refused, and two populations of 0
  // are refused as well. Only the first two are compared, which relies on the atlas listing the
  // most populous first.
  if (c.size() == 1 || c[0].population > 10 * c[1].population) {
    return TakeFromAtlas(c, geo, what, options);
  }
  RefuseAtlasChoice(c, typed, what, options);
  return std::nullopt;
}

std::optional<ZoneOffset> OffsetOfLocal(const ResolvedPlace& place, const CivilMoment& local) {
  if (place.zoneName.empty()) {
    Refuse(Utf8(kZoneOfPlace) + Utf8(place.place.name) + Utf8(kZoneUnknown));
    return std::nullopt;
  }
  const ZoneLookup z =
      ZoneAtLocalTime(place.zoneName, local.year, local.month, local.day, local.secondsOfDay,
                      astro::DegreesFromDdMm(place.place.longitude));
  if (z.kind == LocalTimeKind::kUnknownZone) {
    Refuse(z.error + Utf8(kGiveZone));
    return std::nullopt;
  }
  // For a time that came twice or never, both offsets around the clock change are named, so the
  // user can pick one to give as the zone.
  if (z.kind != LocalTimeKind::kUnique) {
    Refuse(Utf8(z.kind == LocalTimeKind::kAmbiguous ? std::string_view(kTwice)
                                                    : std::string_view(kNever)) +
           Utf8(kClockChange) + DescribeOffset(z.options[0]) + Utf8(kOr) +
           DescribeOffset(z.options[1]) + Utf8(kGiveZone));
    return std::nullopt;
  }
  return z.options[0];
}

}  // namespace natal
