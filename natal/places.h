// The places of a chart: a typed name looked up in geo.dta and the atlas, or given
// by coordinates, and the clock's offset there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/time_zone.h"
#include "formats/atlas.h"
#include "formats/geo_places.h"

namespace natal {

// A place found for a typed name: from geo.dta, the atlas, or given by coordinates.
struct ResolvedPlace {
  ChartPlace place;
  std::string zoneName;  // IANA zone, when known
  bool append = false;   // not yet in geo.dta
  std::string note;      // to be said when the place is taken (UTF-8)
};

// What a typed place name gave: one place, several atlas places to choose from,
// or an error.
struct PlaceLookup {
  std::optional<ResolvedPlace> place;
  std::vector<AtlasPlace> choices;
  std::string error;
  bool notFound = false;  // neither in geo.dta nor in the atlas
  bool atZero = false;    // in geo.dta at 0°/0°: the coordinates are needed
};

// The typed name (and coordinates, DD.MM as typed, both or neither) against the
// places of geo.dta, then the atlas; `what` names the place in the messages.
PlaceLookup LookUpPlace(const std::string& typed, const std::string& lat, const std::string& lon,
                        const std::vector<ChartPlace>& geo, const std::string& what);

// The chosen atlas place as a chart place, to be added to geo.dta; the geo.dta
// record where geo.dta has a place of its name already (the atlas found it by
// another name: Kharkov, Харків), as the chart program will take it.
std::optional<ResolvedPlace> FromAtlas(const AtlasPlace& a, const std::vector<ChartPlace>& geo,
                                       std::string& error);

// "ХАРЬКОВ (50.00, 36.15), из geo.dta": a place taken from geo.dta (DD.MM).
std::string GeoRecordText(const ChartPlace& p);

// The options that give the coordinates of a place in script mode ("--lat" and
// "--lon"); none where the place comes from the chart in the directory.
struct CoordinateOptions {
  const char* lat = "";
  const char* lon = "";
};

// Without questions: one atlas place, or one more than ten times as populous as
// the next, is taken and named with its country, region and coordinates; among
// places of one name that no place dominates nothing is taken, and the matches are
// listed with the coordinates that choose each.
std::optional<ResolvedPlace> ResolvePlace(const std::string& typed, const std::string& lat,
                                          const std::string& lon,
                                          const std::vector<ChartPlace>& geo,
                                          const std::string& what,
                                          const CoordinateOptions& options);

// The offset of the clock at the place for a typed local time: the database's
// answer, or a refusal for a time that was on the clock twice or never.
std::optional<ZoneOffset> OffsetOfLocal(const ResolvedPlace& place, const CivilMoment& local);

}  // namespace natal
