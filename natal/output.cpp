#include "natal/output.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "formats/birth_input.h"
#include "formats/chart_journal.h"
#include "formats/chart_library.h"
#include "formats/chart_set.h"
#include "formats/geo_file.h"
#include "formats/geo_places.h"
#include "messages/natal.h"
#include "natal/data_copy.h"
#include "natal/dialogue.h"
#include "natal/texts.h"
#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/system_errors.h"

namespace natal {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ReadGeo(ChartOutput& out) {
  std::error_code ec;
  fs::path path = fs::path("geo.dta");
  if (fs::exists(out.dir / "geo.dta", ec)) {
    path = out.dir / "geo.dta";
  } else if (!fs::exists(path, ec)) {
    path = dos::LocateForReading("geo.dta");
  }
  out.geoText = fs::exists(path, ec) ? ReadWhole(path) : std::string();
}

ChartOutput OutputOf(const NatalOptions& o) {
  ChartOutput out;
  out.dirGiven = !o.dir.empty();
  out.dir = out.dirGiven ? fs::path(o.dir) : fs::path(".");
  out.force = o.force;
  ReadGeo(out);
  return out;
}

void PlaceInLibrary(ChartOutput& out, const std::string& dateText) {
  std::string name = out.request.chartName;
  if (out.request.kind == ReturnKind::kSolar) name += " solar";
  if (out.request.kind == ReturnKind::kLunar) name += " lunar";
  out.dir = library::NewChartDir(library::LibraryDir(), name, dateText);
  out.dirGiven = true;
  out.inLibrary = true;
}

bool InLibraryChart() {
  std::error_code ec;
  const fs::path lib = library::LibraryDir();
  return !lib.empty() && fs::equivalent(fs::current_path().parent_path(), lib, ec);
}

namespace {

// Appends the places to the geo.dta the chart program appends to: the current
// directory's, else the user's (made from the installed one first), through the
// same safe append (a failure there ends the program with its run-time error and
// leaves geo.dta as it was). With no geo.dta anywhere the user's is begun.
bool AddUserPlaces(const std::vector<ChartPlace>& places) {
  std::error_code ec;
  if (fs::is_regular_file(dos::LocateForReading("geo.dta"), ec)) {
    for (const ChartPlace& p : places) {
      chart::AppendGeoPlace(p.name, {p.longitude, p.latitude});
    }
  } else {
    std::string geo;
    for (const ChartPlace& p : places) geo = AppendGeoRecord(geo, p);
    if (const int error = dos::TryReplaceFile("geo.dta", geo); error != 0) {
      // The directory that could not be made, when that was the fault.
      const std::string note = dos::TakeRunErrorNote();
      Refuse(Utf8(kCannotWrite) +
             "geo.dta: " + Utf8(note.empty() ? dos::SystemErrorText(error) : note));
      return false;
    }
  }
  Say(Utf8(kPlaceAdded) + fs::absolute(dos::LocateForReading("geo.dta")).string());
  return true;
}

// The chart's name and kind, its moment on the clock and in universal time.
void SayCast(const ChartOutput& out, const CastChart& c) {
  const CastRequest& request = out.request;
  const CivilMoment local = LocalOfUt(request.moment, out.offset.seconds);
  const CivilMoment ut = LocalOfUt(request.moment, 0);
  char jd[32];
  std::snprintf(jd, sizeof jd, "%.6f", c.julianDay);
  Say(Utf8(kChartLine) + Utf8(request.chartName) +
      (request.kind == ReturnKind::kSolar   ? " (" + Utf8(kSolarKind) + ")"
       : request.kind == ReturnKind::kLunar ? " (" + Utf8(kLunarKind) + ")"
                                            : ""));
  Say(Utf8(kMomentLine) + DateDisplay(local) + " " + ClockDisplay(local.secondsOfDay) + " (" +
      DescribeZoneOffset(out.offset) + "), " + Utf8(request.birth.name));
  Say(Utf8(kUniversalLine) + DateDisplay(ut) + " " + ClockDisplay(ut.secondsOfDay) +
      Utf8(kJulianDayLine) + jd);
  if (c.zoneRounded) {
    Say(Utf8(kZoneWord) + DescribeOffset(out.offset) + Utf8(kNotWholeHours) +
        DescribeOffset(TypedOffset(c.zoneHours * 3600)) + " - " + DateDisplay(c.clock) + " " +
        ClockDisplay(c.clock.secondsOfDay));
  }
}

// The houses' fallback at a place, in words; empty when the chosen system stood.
std::string HouseFallbackText(const houses::HouseReport& report) {
  if (report.kochDisordered) return Utf8(kKochDisordered);
  if (report.circumpolarMidheaven) return Utf8(kCircumpolarMidheaven);
  if (report.placidusDiverted) return Utf8(kPlacidusDiverted);
  return {};
}

// What the user should know of the cast beside the moment: which rule gave the
// offset before zone time, the houses' fallbacks, the node.
void SayCastNotes(const ChartOutput& out, const CastChart& c) {
  if (out.offset.rule == OffsetRule::kOwnMeanTime) {
    std::string rule = Utf8(kOwnMeanTimeRule);
    if (out.offset.savingSeconds != 0) {
      rule += Utf8(kOwnMeanTimeSaving) + ZoneText(out.offset.savingSeconds);
    }
    Say(rule);
  } else if (out.offset.rule == OffsetRule::kNationalMeanTime) {
    Say(Utf8(kNationalMeanTimeRule));
  }
  const std::string birth = HouseFallbackText(c.natalHouses);
  if (!birth.empty()) Say(Utf8(kBirthPlaceHouses) + birth);
  const std::string residence = HouseFallbackText(c.localHouses);
  if (!residence.empty() && !out.request.residenceIsBirthPlace) {
    Say(Utf8(kResidenceHouses) + residence);
  }
  Say(Utf8(kMeanNodeNote));
}

// The directory as the user should find it: whole, without "." at its end.
std::string WholeDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::path whole = fs::absolute(dir, ec).lexically_normal();
  if (ec) return dir.string();
  if (!whole.has_filename()) whole = whole.parent_path();  // "." ends in a separator
  return whole.string();
}

// Whether the files may be written over the chart files already in the directory.
bool MayReplace(const ChartOutput& out, const std::vector<FileText>& files) {
  const auto existing = ExistingFiles(out.dir, files);
  bool chartExists = false;
  for (const std::string& e : existing) chartExists |= FoldName(e) != "GEO.DTA";
  if (!chartExists || out.force) return true;
  std::string list;
  for (const std::string& e : existing) list += " " + e;
  if (ConfirmReplace(Utf8(kChartFilesExist) + out.dir.string() + ":" + list + Utf8(kReplace))) {
    return true;
  }
  Refuse(Utf8(kNotReplaced));
  return false;
}

}  // namespace

int CastAndWrite(const ChartOutput& out) {
  const CastResult cast = Cast(out.request);
  if (!cast.ok) return Refuse(cast.error);
  std::vector<FileText> files = FormatChartSet(out.request, cast.chart);
  SayCast(out, cast.chart);
  SayCastNotes(out, cast.chart);

  std::error_code ec;
  if (out.dirGiven) {
    if (journal::IsReplacementName(out.dir)) {
      return Refuse(Utf8(kReservedDirName) + out.dir.string());
    }
    if (const fs::path texts = TextFolderHolding(out.dir); !texts.empty()) {
      return Refuse(Utf8(kDirInTexts) + texts.string() + Utf8(kDirInTextsEnd));
    }
    fs::create_directories(out.dir, ec);
    if (ec || !fs::is_directory(out.dir)) {
      return Refuse(Utf8(kCannotMakeDir) + out.dir.string() + ": " +
                    Utf8(dos::SystemErrorText(ec ? ec.value() : ENOTDIR)));
    }
  }
  // A new place goes into the chart directory's geo.dta, which is one of the set,
  // when the directory has one or gets a copy of the data files (another --dir);
  // else into the user's geo.dta, as the chart program adds its places.
  const bool copiesData =
      out.dirGiven && !out.inLibrary && !fs::equivalent(fs::current_path(), out.dir, ec);
  const bool geoInSet = copiesData || !ExistingFiles(out.dir, {FileText{"geo.dta", {}}}).empty();
  if (geoInSet && !out.newPlaces.empty()) {
    std::string geo = out.geoText;
    for (const ChartPlace& p : out.newPlaces) geo = AppendGeoRecord(geo, p);
    files.push_back({"geo.dta", geo});
  }
  if (!MayReplace(out, files)) return kRefused;
  std::string error;
  if (copiesData && !CopyDataFiles(out.dir, error)) return Refuse(error);
  if (!geoInSet && !out.newPlaces.empty() && !AddUserPlaces(out.newPlaces)) return kRefused;
  if (!WriteFileSet(out.dir, files, error)) return Refuse(error);
  std::string written = Utf8(kWrittenTo) + WholeDirectory(out.dir) + ":";
  for (const FileText& f : files) written += " " + f.name;
  Say(written);
  return 0;
}

}  // namespace natal
