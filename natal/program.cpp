#include "natal/program.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "astro/casting.h"
#include "astro/sexagesimal.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_zone.h"
#include "formats/atlas.h"
#include "formats/birth_input.h"
#include "formats/chart_library.h"
#include "formats/chart_set.h"
#include "formats/geo_file.h"
#include "formats/geo_places.h"
#include "messages/natal.h"
#include "platform/command_line.h"
#include "platform/console/console.h"
#include "platform/console/line_editor.h"
#include "platform/cp866.h"
#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"

namespace natal {

namespace fs = std::filesystem;

namespace {

std::string Utf8(const std::string& cp866) {
  return dos::Cp866ToUtf8(cp866);
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Program-wide: whether the program asks its questions in the terminal.
struct Session {
  bool interactive = false;
};
Session session;

void Say(const std::string& utf8) {
  if (session.interactive) {
    con::Write(dos::Utf8ToCp866(utf8));
    con::EndLine();
  } else {
    std::cout << utf8 << "\n";
  }
}

void Refuse(const std::string& message) {
  if (session.interactive) {
    Say(message);
  } else {
    std::cerr << "natal: " << message << "\n";
  }
}

// A warning: the program goes on.
void Warn(const std::string& message) {
  if (session.interactive) {
    Say("Внимание: " + message);
  } else {
    std::cerr << "natal: внимание: " << message << "\n";
  }
}

// A line typed after a question (UTF-8), nothing when Esc on an empty line goes
// back or the keys have run out.
std::optional<std::string> Ask(const std::string& question, std::size_t maxLength = 40) {
  con::Write(dos::Utf8ToCp866(question));
  const con::LineEntry line = con::EditLine(maxLength, con::LineKeys::kEditing);
  if (line.status != con::LineStatus::kEntered) return std::nullopt;
  return dos::Cp866ToUtf8(line.text);
}

// A place found for a typed name: from geo.dta, the atlas, or given by coordinates.
struct ResolvedPlace {
  ChartPlace place;
  std::string zoneName;  // IANA zone, when known
  bool append = false;   // not yet in geo.dta
};

// What a typed place name gave: one place, several atlas places to choose from,
// or an error.
struct PlaceLookup {
  std::optional<ResolvedPlace> place;
  std::vector<AtlasPlace> choices;
  std::string error;
  bool notFound = false;  // neither in geo.dta nor in the atlas
};

std::string DdMmText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string ZoneNear(const ChartPlace& p) {
  const auto near =
      NearestAtlasPlace(astro::DegreesFromDdMm(p.latitude), astro::DegreesFromDdMm(p.longitude));
  return near ? near->zone : std::string();
}

PlaceLookup LookUpPlace(const std::string& typed, const std::string& lat, const std::string& lon,
                        const std::vector<ChartPlace>& geo, const std::string& what) {
  PlaceLookup out;
  const Parsed<std::string> name = ParsePlaceName(typed);
  if (!name.value) {
    out.error = what + ": " + name.error;
    return out;
  }
  const auto matches = MatchGeoPlaces(geo, *name.value);
  if (!lat.empty() || !lon.empty()) {
    const Parsed<double> latitude = ParseDdMm(lat, 90, "широта");
    const Parsed<double> longitude = ParseDdMm(lon, 180, "долгота");
    if (lat.empty() || lon.empty()) {
      out.error = "нужны обе координаты: широта и долгота";
      return out;
    }
    if (!latitude.value || !longitude.value) {
      out.error = !latitude.value ? latitude.error : longitude.error;
      return out;
    }
    ResolvedPlace r{{*name.value, *longitude.value, *latitude.value}, {}, true};
    for (const ChartPlace& m : matches) {
      if (m.name != r.place.name) continue;
      if (std::fabs(m.longitude - r.place.longitude) > 0.001 ||
          std::fabs(m.latitude - r.place.latitude) > 0.001) {
        out.error = "место " + Utf8(m.name) + " уже есть в geo.dta с другими координатами (" +
                    DdMmText(m.latitude) + ", " + DdMmText(m.longitude) + ")";
        return out;
      }
      r.append = false;
    }
    r.zoneName = ZoneNear(r.place);
    out.place = r;
    return out;
  }
  if (matches.size() == 1 || (!matches.empty() && matches[0].name == *name.value)) {
    out.place = ResolvedPlace{matches[0], ZoneNear(matches[0]), false};
    return out;
  }
  if (matches.size() > 1) {
    std::string list;
    for (const ChartPlace& m : matches) list += "\n  " + Utf8(m.name);
    out.error = what + " «" + typed + "»: несколько мест в geo.dta, укажите точно:" + list;
    return out;
  }
  out.choices = FindAtlasPlaces(*name.value);
  if (out.choices.empty()) {
    out.notFound = true;
    out.error = what + " «" + typed +
                "» нет ни в geo.dta, ни в атласе; укажите координаты (широта и долгота ГГ.ММ)";
  }
  return out;
}

// The chosen atlas place as a chart place, to be added to geo.dta.
std::optional<ResolvedPlace> FromAtlas(const AtlasPlace& a, std::string& error) {
  if (a.name.size() > 25) {
    error = "название " + Utf8(a.name) + " длиннее 25 знаков; укажите место координатами";
    return std::nullopt;
  }
  return ResolvedPlace{
      {a.name, astro::DdMmFromDegrees(a.longitude), astro::DdMmFromDegrees(a.latitude)},
      a.zone,
      true};
}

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
                                          const CoordinateOptions& options) {
  PlaceLookup lookup = LookUpPlace(typed, lat, lon, geo, what);
  if (lookup.place) return lookup.place;
  if (!lookup.error.empty()) {
    Refuse(lookup.error);
    return std::nullopt;
  }
  const auto& c = lookup.choices;
  if (c.size() == 1 || c[0].population > 10 * c[1].population) {
    std::string error;
    auto r = FromAtlas(c[0], error);
    if (!r) {
      Refuse(error);
      return r;
    }
    std::string taken = what + ": " + Utf8(DescribeAtlasPlace(c[0])) + ", из атласа";
    if (c.size() > 1) {
      taken += " (самое крупное из " + std::to_string(c.size()) + " мест с этим названием";
      if (options.lat[0] != '\0')
        taken += "; другое место: " + std::string(options.lat) + " и " + std::string(options.lon);
      taken += ")";
    }
    Say(taken);
    return r;
  }
  const bool withOptions = options.lat[0] != '\0';
  std::string list;
  for (std::size_t i = 0; i < c.size() && i < 12; ++i) {
    list += "\n  " + Utf8(DescribeAtlasPlace(c[i]));
    if (withOptions) {
      list += ": " + std::string(options.lat) + " " +
              DdMmText(astro::DdMmFromDegrees(c[i].latitude)) + " " + std::string(options.lon) +
              " " + DdMmText(astro::DdMmFromDegrees(c[i].longitude));
    }
  }
  if (c.size() > 12) list += "\n  ... и ещё " + std::to_string(c.size() - 12);
  Refuse(what + " «" + typed + "»: в атласе " + std::to_string(c.size()) +
         " мест с этим названием, и ни одно не крупнее остальных во много раз; место не " +
         "выбрано. Укажите его координаты" +
         (withOptions ? " (" + std::string(options.lat) + " и " + std::string(options.lon) +
                            ", ГГ.ММ, как в списке)"
                      : " (ГГ.ММ)") +
         ":" + list);
  return std::nullopt;
}

bool IsChartFile(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* n : {"org1.dta", "orgd.dta", "hsystem.dta", "st.dta", "nph.dta"}) {
    if (lower == n) return true;
  }
  return false;
}

// The data files (glyphs, settings, tables, texts, geo.dta) that `dir` lacks,
// copied into it from where the programs would read them in the current
// directory: the directory itself, else the user's data, else the installed data
// (dos::LocateForReading); the chart files are not copied.
bool CopyDataFiles(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::equivalent(fs::current_path(), dir, ec)) return true;
  std::vector<fs::path> sources;
  for (const std::string& name : dos::DataFileNames()) {
    if (!IsChartFile(name)) sources.emplace_back(dos::LocateForReading(name));
  }
  for (const std::string& name : dos::DataFolderNames()) {
    sources.emplace_back(dos::LocateFolderForReading(name));
  }
  for (const fs::path& source : sources) {
    const std::string name = source.filename().string();
    std::error_code copyError;
    if (fs::is_regular_file(source, ec)) {
      if (fs::exists(dir / name, ec)) continue;
      fs::copy_file(source, dir / name, copyError);
    } else if (fs::is_directory(source, ec)) {
      // A folder of texts gets the texts it lacks.
      fs::copy(source, dir / name, fs::copy_options::recursive | fs::copy_options::skip_existing,
               copyError);
    }
    if (copyError) {
      error = "не удалось скопировать " + source.string() + " в " + dir.string() + ": " +
              copyError.message();
      return false;
    }
  }
  return true;
}

bool AskYes(const std::string& question) {
  if (!isatty(STDIN_FILENO)) return false;
  std::cout << question << " (д/н) " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer.rfind("д", 0) == 0 || answer.rfind("Д", 0) == 0 || answer.rfind("y", 0) == 0 ||
         answer.rfind("Y", 0) == 0;
}

std::string ClockDisplay(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

std::string DateDisplay(const CivilMoment& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", m.day, m.month, m.year);
  return text;
}

// The warning for an old-style date on or after the day the Julian calendar left
// civil use (01.02.1918 old style was 14.02.1918 new style), else nothing.
std::optional<std::string> LateJulianWarning(const std::string& typed, const CivilMoment& date) {
  if (date.year * 10000 + date.month * 100 + date.day < 19180214) return std::nullopt;
  return "дата " + typed + " по старому стилю - это " + DateDisplay(date) +
         " по новому, а с 14.02.1918 юлианский календарь в гражданском обиходе уже не " +
         "применялся; карта строится на " + DateDisplay(date) + ", проверьте дату";
}

}  // namespace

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

namespace {

// What is cast and where it goes.
struct ChartOutput {
  CastRequest request;
  ZoneOffset offset;                  // the clock's offset as found or typed
  std::vector<ChartPlace> newPlaces;  // to be added to geo.dta
  std::string geoText;                // geo.dta as read
  fs::path dir = ".";
  bool dirGiven = false;
  bool inLibrary = false;  // a new directory of the chart library: no copy of the data
  bool force = false;
};

// The chart goes into a new directory of the chart library named after the person
// and the chart's date (a return: with its kind).
void PlaceInLibrary(ChartOutput& out, const std::string& dateText) {
  std::string name = out.request.chartName;
  if (out.request.kind == ReturnKind::kSolar) name += " solar";
  if (out.request.kind == ReturnKind::kLunar) name += " lunar";
  out.dir = library::NewChartDir(library::LibraryDir(), name, dateText);
  out.dirGiven = true;
  out.inLibrary = true;
}

// A chart of the library: the current directory is one of the library's.
bool InLibraryChart() {
  std::error_code ec;
  const fs::path lib = library::LibraryDir();
  return !lib.empty() && fs::equivalent(fs::current_path().parent_path(), lib, ec);
}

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
      Refuse("не удалось записать geo.dta: " + std::string(std::strerror(error)));
      return false;
    }
  }
  Say("Новое место добавлено в " + fs::absolute(dos::LocateForReading("geo.dta")).string());
  return true;
}

bool ConfirmReplace(const std::string& question) {
  if (!session.interactive) return AskYes(question);
  for (;;) {
    const auto answer = Ask(question + " (Д/Н) ");
    if (!answer) return false;
    const std::string a = FoldName(dos::Utf8ToCp866(*answer));
    if (a == FoldName(dos::Utf8ToCp866("Д")) || a == "Y") return true;
    if (a == FoldName(dos::Utf8ToCp866("Н")) || a == "N") return false;
  }
}

int CastAndWrite(const ChartOutput& out) {
  const CastRequest& request = out.request;
  const CastResult cast = Cast(request);
  if (!cast.ok) return Refuse(cast.error), 1;
  const CastChart& c = cast.chart;

  std::vector<FileText> files = FormatChartSet(request, c);

  const CivilMoment local = LocalOfUt(request.moment, out.offset.seconds);
  const CivilMoment ut = LocalOfUt(request.moment, 0);
  char jd[32];
  std::snprintf(jd, sizeof jd, "%.6f", c.julianDay);
  Say("Карта: " + Utf8(request.chartName) +
      (request.kind == ReturnKind::kSolar   ? " (солярный гороскоп)"
       : request.kind == ReturnKind::kLunar ? " (лунарный гороскоп)"
                                            : ""));
  Say("Момент: " + DateDisplay(local) + " " + ClockDisplay(local.secondsOfDay) + " (" +
      DescribeOffset(out.offset) + "), " + Utf8(request.birth.name));
  Say("Всемирное время: " + DateDisplay(ut) + " " + ClockDisplay(ut.secondsOfDay) +
      ", юлианский день " + jd);
  if (c.zoneRounded) {
    Say("Пояс " + DescribeOffset(out.offset) + " не в целых часах: в файлах время пояса " +
        DescribeOffset({c.zoneHours * 3600, "", false}) + " - " + DateDisplay(c.clock) + " " +
        ClockDisplay(c.clock.secondsOfDay));
  }

  std::error_code ec;
  if (out.dirGiven) {
    fs::create_directories(out.dir, ec);
    if (ec || !fs::is_directory(out.dir)) {
      return Refuse("не удалось создать каталог " + out.dir.string() + ": " + ec.message()), 1;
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
  const auto existing = ExistingFiles(out.dir, files);
  bool chartExists = false;
  for (const std::string& e : existing) chartExists |= FoldName(e) != "GEO.DTA";
  if (chartExists && !out.force) {
    std::string list;
    for (const std::string& e : existing) list += " " + e;
    if (!ConfirmReplace("Файлы карты уже есть в " + out.dir.string() + ":" + list +
                        ". Заменить?")) {
      Refuse("файлы карты не заменены (--force заменяет без вопроса)");
      return 1;
    }
  }
  std::string error;
  if (copiesData && !CopyDataFiles(out.dir, error)) return Refuse(error), 1;
  if (!geoInSet && !out.newPlaces.empty() && !AddUserPlaces(out.newPlaces)) return 1;
  if (!WriteFileSet(out.dir, files, error)) return Refuse(error), 1;
  std::string written = "Записано в " + out.dir.string() + ":";
  for (const FileText& f : files) written += " " + f.name;
  Say(written);
  return 0;
}

// geo.dta of the chart directory (or, before the directory has one, of the
// current directory), and its places.
// When neither has one, the user's or the installed geo.dta that the programs would
// read there (dos::LocateForReading). A place added then goes where the chart
// program adds its places (AddUserPlaces), unless the chart goes into another
// directory (--dir), which gets a copy of geo.dta with the place.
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

// Where the chart goes as the options say, with the geo.dta found there.
ChartOutput OutputOf(const NatalOptions& o) {
  ChartOutput out;
  out.dirGiven = !o.dir.empty();
  out.dir = out.dirGiven ? fs::path(o.dir) : fs::path(".");
  out.force = o.force;
  ReadGeo(out);
  return out;
}

// The offset of the clock at the place for a typed local time: the database's
// answer, or a refusal for a time that was on the clock twice or never.
std::optional<ZoneOffset> OffsetOfLocal(const ResolvedPlace& place, const CivilMoment& local) {
  if (place.zoneName.empty()) {
    Refuse("часовой пояс места " + Utf8(place.place.name) + " неизвестен; укажите --zone");
    return std::nullopt;
  }
  const ZoneLookup z =
      ZoneAtLocalTime(place.zoneName, local.year, local.month, local.day, local.secondsOfDay,
                      astro::DegreesFromDdMm(place.place.longitude));
  if (z.kind == LocalTimeKind::kUnknownZone) {
    Refuse(z.error + "; укажите --zone");
    return std::nullopt;
  }
  if (z.kind != LocalTimeKind::kUnique) {
    Refuse(std::string(z.kind == LocalTimeKind::kAmbiguous ? "это время было на часах дважды"
                                                           : "этого времени на часах не было") +
           " (перевод часов): " + DescribeOffset(z.options[0]) + " или " +
           DescribeOffset(z.options[1]) + "; укажите --zone");
    return std::nullopt;
  }
  return z.options[0];
}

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

std::vector<std::string> FileLines(const fs::path& path) {
  return TextLines(ReadWhole(path));
}

std::optional<NatalOfDirectory> ReadNatalOfDirectory() {
  std::error_code ec;
  for (const char* name : {"org1.dta", "orgd.dta", "hsystem.dta"}) {
    if (!fs::exists(name, ec)) {
      Refuse(std::string("в текущем каталоге нет ") + name + ": нет натальной карты");
      return std::nullopt;
    }
  }
  const auto org1 = FileLines("org1.dta");
  const auto orgd = FileLines("orgd.dta");
  const auto hsystem = FileLines("hsystem.dta");
  if (org1.size() < 13 || orgd.size() < 17 || hsystem.empty()) {
    Refuse("файлы карты в текущем каталоге неполны");
    return std::nullopt;
  }
  if (orgd[0] == "solar" || orgd[0] == "lunar") {
    Refuse("в текущем каталоге возвратная карта, а не натальная");
    return std::nullopt;
  }
  NatalOfDirectory n;
  n.name = org1[0].substr(0, org1[0].find(','));
  n.birthPlace = org1[2];
  n.residencePlace = org1[12];
  // The residence's coordinates (DD.MM) stand on lines 11 and 12.
  char* lonEnd = nullptr;
  char* latEnd = nullptr;
  const double lon = std::strtod(org1[10].c_str(), &lonEnd);
  const double lat = std::strtod(org1[11].c_str(), &latEnd);
  if (!n.residencePlace.empty() && lonEnd != org1[10].c_str() && latEnd != org1[11].c_str() &&
      std::fabs(lon) <= 180 && std::fabs(lat) <= 90) {
    n.residence = ChartPlace{n.residencePlace, lon, lat};
  }
  n.zone = std::strtod(org1[3].c_str(), nullptr);
  n.moon = std::strtod(orgd[1 + astro::kBodyMoon].c_str(), nullptr);
  n.sun = std::strtod(orgd[1 + astro::kBodySun].c_str(), nullptr);
  n.houseSystem = std::atoi(hsystem[0].c_str());
  n.year = std::atoi(orgd[15].substr(orgd[15].size() >= 4 ? orgd[15].size() - 4 : 0).c_str());
  if (n.houseSystem < 1 || n.houseSystem > 4) n.houseSystem = 1;
  return n;
}

int RunReturn(const NatalOptions& o) {
  const bool solar = !o.solarYear.empty();
  CivilMoment from;
  if (solar) {
    const Parsed<CivilMoment> y = ParseMonth("01." + o.solarYear);
    if (!y.value || o.solarYear.size() != 4)
      return Refuse("год «" + o.solarYear + "»: нужен ГГГГ"), 1;
    from = *y.value;
  } else {
    const Parsed<CivilMoment> m = ParseMonth(o.lunarMonth);
    if (!m.value) return Refuse(m.error), 1;
    from = *m.value;
  }
  const auto natal = ReadNatalOfDirectory();
  if (!natal) return 1;

  ChartOutput out = OutputOf(o);
  const std::vector<ChartPlace> geo = GeoPlaces(out.geoText);
  // The return is cast for the residence (or --place); the residence stays the
  // local set when the return place is another.
  const std::string residenceName =
      natal->residencePlace.empty() ? natal->birthPlace : natal->residencePlace;
  const std::string placeTyped = o.place.empty() ? Utf8(residenceName) : o.place;
  const auto place =
      ResolvePlace(placeTyped, o.lat, o.lon, geo, "место возвратной карты", {"--lat", "--lon"});
  if (!place) return 1;
  std::optional<ResolvedPlace> residence;
  if (FoldName(place->place.name) != FoldName(residenceName)) {
    // The chart knows its residence: its coordinates are taken as they stand, so
    // that a name shared by several places needs no choice.
    if (natal->residence) {
      residence = ResolvedPlace{*natal->residence, "", false};
    } else {
      residence = ResolvePlace(Utf8(residenceName), "", "", geo, "место жительства", {});
    }
    if (!residence) return 1;
  }

  const double start = JulianDayOfUt(UtOfLocal(from, 0));
  double moment = 0;
  const astro::SwissResult crossing = solar ? astro::SunCrossing(natal->sun, start, moment)
                                            : astro::MoonCrossing(natal->moon, start, moment);
  if (!crossing.ok) return Refuse(crossing.error), 1;

  CastRequest& r = out.request;
  r.chartName = natal->name;
  r.kind = solar ? ReturnKind::kSolar : ReturnKind::kLunar;
  r.moment = UtOfJulianDay(moment);
  r.birth = place->place;
  r.residenceIsBirthPlace = !residence.has_value();
  if (residence) r.residence = residence->place;
  r.houseSystem = natal->houseSystem;
  if (!o.zone.empty()) {
    const Parsed<int> zone = ParseZone(o.zone);
    if (!zone.value) return Refuse(zone.error), 1;
    out.offset = {*zone.value, "", false};
  } else if (const auto z = ZoneAtUt(place->zoneName, r.moment,
                                     astro::DegreesFromDdMm(place->place.longitude))) {
    out.offset = *z;
  } else {
    out.offset = {static_cast<int>(std::lround(natal->zone * 3600)), "", false};
  }
  r.offsetSeconds = out.offset.seconds;
  if (place->append) out.newPlaces.push_back(place->place);
  if (residence && residence->append) out.newPlaces.push_back(residence->place);
  // A return of a library chart goes beside it.
  if (o.library || (o.dir.empty() && InLibraryChart())) {
    PlaceInLibrary(out, DateDisplay(LocalOfUt(r.moment, out.offset.seconds)));
  }
  return CastAndWrite(out);
}

}  // namespace

int RunNatal(const NatalOptions& o) {
  if (!o.solarYear.empty() || !o.lunarMonth.empty()) {
    if (!o.solarYear.empty() && !o.lunarMonth.empty()) {
      return Refuse("--solar и --lunar вместе не бывают"), 1;
    }
    return RunReturn(o);
  }
  const Parsed<std::string> name = ParseName(o.name);
  if (!name.value) return Refuse(name.error), 1;
  const Parsed<CivilMoment> date = ParseDate(o.date, o.julian);
  if (!date.value) return Refuse(date.error), 1;
  // The questions warn as soon as the old style is chosen.
  if (o.julian && !session.interactive) {
    if (const auto warning = LateJulianWarning(o.date, *date.value)) Warn(*warning);
  }
  const Parsed<int> clock = ParseClock(o.time);
  if (!clock.value) return Refuse(clock.error), 1;
  const Parsed<int> houseSystem = ParseHouseSystem(o.houses.empty() ? "1" : o.houses);
  if (!houseSystem.value) return Refuse(houseSystem.error), 1;
  std::optional<int> zoneOverride;
  if (!o.zone.empty()) {
    const Parsed<int> zone = ParseZone(o.zone);
    if (!zone.value) return Refuse(zone.error), 1;
    zoneOverride = zone.value;
  }
  if (o.place.empty()) return Refuse("место рождения не указано (--place)"), 1;

  ChartOutput out = OutputOf(o);
  const std::vector<ChartPlace> geo = GeoPlaces(out.geoText);

  const auto birth = ResolvePlace(o.place, o.lat, o.lon, geo, "место рождения", {"--lat", "--lon"});
  if (!birth) return 1;
  std::optional<ResolvedPlace> residence;
  const auto residenceName = ParsePlaceName(o.residence);
  const bool sameResidence =
      o.residence.empty() ||
      (residenceName.value && FoldName(*residenceName.value) == FoldName(birth->place.name));
  if (!sameResidence) {
    residence = ResolvePlace(o.residence, o.residenceLat, o.residenceLon, geo, "место жительства",
                             {"--res-lat", "--res-lon"});
    if (!residence) return 1;
  }

  CivilMoment local = *date.value;
  local.secondsOfDay = *clock.value;
  if (zoneOverride) {
    out.offset = {*zoneOverride, "", false};
  } else {
    const auto offset = OffsetOfLocal(*birth, local);
    if (!offset) return 1;
    out.offset = *offset;
  }

  CastRequest& r = out.request;
  r.chartName = *name.value;
  r.moment = UtOfLocal(local, out.offset.seconds);
  r.offsetSeconds = out.offset.seconds;
  r.birth = birth->place;
  r.residenceIsBirthPlace = !residence.has_value();
  if (residence) r.residence = residence->place;
  r.houseSystem = *houseSystem.value;
  if (birth->append) out.newPlaces.push_back(birth->place);
  if (residence && residence->append) out.newPlaces.push_back(residence->place);
  if (o.library) PlaceInLibrary(out, DateDisplay(local));
  return CastAndWrite(out);
}

namespace {

// Asks until `parse` accepts the answer; nothing when Esc leaves.
template <typename T, typename Parse>
std::optional<std::string> AskValid(const std::string& question, Parse parse) {
  for (;;) {
    const auto answer = Ask(question);
    if (!answer) return std::nullopt;
    const Parsed<T> parsed = parse(*answer);
    if (parsed.value) return answer;
    Say(parsed.error);
  }
}

std::string ZoneText(int seconds) {
  const int total = std::abs(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%s%d:%02d", seconds < 0 ? "-" : "", total / 3600,
                total / 60 % 60);
  return text;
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
    if (lookup.place) {
      place = *typed;
      return true;
    }
    if (lookup.notFound) {
      Say("Места «" + *typed + "» нет ни в geo.dta, ни в атласе.");
      const auto latitude =
          AskValid<double>("Широта (ГГ.ММ, юг со знаком -): ",
                           [](const std::string& t) { return ParseDdMm(t, 90, "широта"); });
      if (!latitude) return false;
      const auto longitude =
          AskValid<double>("Долгота (ГГ.ММ, запад со знаком -): ",
                           [](const std::string& t) { return ParseDdMm(t, 180, "долгота"); });
      if (!longitude) return false;
      lookup = LookUpPlace(*typed, *latitude, *longitude, geo, what);
      if (lookup.place) {
        place = *typed;
        lat = *latitude;
        lon = *longitude;
        return true;
      }
    }
    if (!lookup.error.empty()) {
      Say(lookup.error);
      continue;
    }
    const auto& c = lookup.choices;
    std::size_t chosen = 0;
    if (c.size() > 1) {
      const std::size_t shown = std::min<std::size_t>(c.size(), 15);
      for (std::size_t i = 0; i < shown; ++i) {
        Say(std::to_string(i + 1) + ". " + Utf8(DescribeAtlasPlace(c[i])));
      }
      for (;;) {
        const auto answer = Ask("Номер места (Enter - 1): ");
        if (!answer) return false;
        const long n = answer->empty() ? 1 : std::strtol(answer->c_str(), nullptr, 10);
        if (n >= 1 && static_cast<std::size_t>(n) <= shown) {
          chosen = static_cast<std::size_t>(n - 1);
          break;
        }
      }
    }
    std::string error;
    const auto r = FromAtlas(c[chosen], error);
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

// Where there is no chart, a return is cast for one of the library's natal charts:
// they are listed, numbered, and the one chosen becomes the current directory.
// False on Esc; true (nothing asked) when the library has no natal chart.
bool ChooseNatalChart() {
  std::vector<library::LibraryChart> charts;
  for (library::LibraryChart& c : library::ListCharts(library::LibraryDir())) {
    if (c.kind == library::ChartKind::kNatal) charts.push_back(std::move(c));
  }
  if (charts.empty()) return true;
  Say(Utf8(std::string(kLibraryHeading)));
  for (std::size_t i = 0; i < charts.size(); ++i) {
    Say(Utf8(library::ListLine(static_cast<int>(i) + 1, charts[i], kNatalKind)));
  }
  for (;;) {
    const auto answer = Ask(Utf8(std::string(kChartNumberPrompt)));
    if (!answer) return false;
    const bool digits =
        answer->size() <= 4 && answer->find_first_not_of("0123456789") == std::string::npos;
    const std::size_t number = answer->empty() ? 1 : (digits ? std::stoul(*answer) : 0);
    std::error_code ec;
    if (number >= 1 && number <= charts.size()) {
      fs::current_path(charts[number - 1].dir, ec);
      if (!ec) return true;
    }
  }
}

int AskAndRun(bool intoLibrary) {
  Say("natal - новая карта или возвратная карта (Esc - выход)");
  Say("1 - натальная карта, 2 - солярный гороскоп, 3 - лунарный гороскоп");
  std::string choice;
  for (;;) {
    const auto answer = Ask("Выбор (Enter - 1): ");
    if (!answer) return 1;
    choice = answer->empty() ? "1" : *answer;
    if (choice == "1" || choice == "2" || choice == "3") break;
  }
  NatalOptions o;
  o.library = intoLibrary;
  ChartOutput probe;
  ReadGeo(probe);
  const std::vector<ChartPlace> geo = GeoPlaces(probe.geoText);
  auto askDir = [&o]() {
    if (o.library) return true;  // a new directory of the library
    const auto dir = Ask("Каталог карты (Enter - текущий): ", 60);
    if (!dir) return false;
    o.dir = *dir;
    return true;
  };
  if (choice != "1") {
    if (!library::HoldsChart(".") && !ChooseNatalChart()) return 1;
    const auto when =
        choice == "2"
            ? AskValid<CivilMoment>("Год (ГГГГ): ",
                                    [](const std::string& t) {
                                      return t.size() == 4 ? ParseMonth("01." + t) : ParseMonth("");
                                    })
            : AskValid<CivilMoment>("Месяц (ММ.ГГГГ): ", ParseMonth);
    if (!when) return 1;
    (choice == "2" ? o.solarYear : o.lunarMonth) = *when;
    if (!AskPlace("Место (Enter - место жительства): ", "место", true, geo, o.place, o.lat,
                  o.lon)) {
      return 1;
    }
    if (!askDir()) return 1;
    return RunNatal(o);
  }

  const auto name = AskValid<std::string>("Имя: ", ParseName);
  if (!name) return 1;
  o.name = *name;
  const auto date = AskValid<CivilMoment>("Дата рождения (ДД.ММ.ГГГГ): ",
                                          [](const std::string& t) { return ParseDate(t, false); });
  if (!date) return 1;
  o.date = *date;
  const CivilMoment typed = *ParseDate(o.date, false).value;
  if (typed.year * 10000 + typed.month * 100 + typed.day < 19180214) {
    const auto oldStyle = Ask("Дата по старому стилю (юлианский календарь)? (Д/Н, Enter - Н): ");
    if (!oldStyle) return 1;
    const std::string a = FoldName(dos::Utf8ToCp866(*oldStyle));
    o.julian = a == FoldName(dos::Utf8ToCp866("Д")) || a == "Y";
    if (o.julian && !ParseDate(o.date, true).value) {
      Say(ParseDate(o.date, true).error);
      return 1;
    }
    if (o.julian) {
      if (const auto warning = LateJulianWarning(o.date, *ParseDate(o.date, true).value)) {
        Warn(*warning);
      }
    }
  }
  const auto time = AskValid<int>("Время по местным часам (ЧЧ.ММ или ЧЧ.ММ.СС): ", ParseClock);
  if (!time) return 1;
  o.time = *time;
  if (!AskPlace("Место рождения: ", "место рождения", false, geo, o.place, o.lat, o.lon)) return 1;
  if (!AskPlace("Место жительства (Enter - место рождения): ", "место жительства", true, geo,
                o.residence, o.residenceLat, o.residenceLon)) {
    return 1;
  }
  const auto houses = AskValid<int>(
      "Система домов: 1 Кох, 2 Плацидус, 3 равнодомная от ASC, 4 равнодомная от MC (Enter - 1): ",
      [](const std::string& t) { return ParseHouseSystem(t.empty() ? "1" : t); });
  if (!houses) return 1;
  o.houses = houses->empty() ? "1" : *houses;

  // The zone: the database's offset, confirmed or replaced; at a clock change the
  // user says which.
  PlaceLookup birth = LookUpPlace(o.place, o.lat, o.lon, geo, "место рождения");
  CivilMoment local = *ParseDate(o.date, o.julian).value;
  local.secondsOfDay = *ParseClock(o.time).value;
  std::string found;
  if (birth.place && !birth.place->zoneName.empty()) {
    const ZoneLookup z =
        ZoneAtLocalTime(birth.place->zoneName, local.year, local.month, local.day,
                        local.secondsOfDay, astro::DegreesFromDdMm(birth.place->place.longitude));
    if (z.kind == LocalTimeKind::kUnique) {
      Say("Пояс по базе часовых поясов: " + DescribeOffset(z.options[0]));
      found = "this";
    } else if (z.kind != LocalTimeKind::kUnknownZone) {
      Say(std::string(z.kind == LocalTimeKind::kAmbiguous ? "Это время было на часах дважды"
                                                          : "Этого времени на часах не было") +
          " (перевод часов): 1 - " + DescribeOffset(z.options[0]) + ", 2 - " +
          DescribeOffset(z.options[1]));
      for (;;) {
        const auto answer = Ask("Какой пояс (1 или 2): ");
        if (!answer) return 1;
        if (*answer == "1" || *answer == "2") {
          o.zone = ZoneText(z.options[*answer == "1" ? 0 : 1].seconds);
          break;
        }
      }
    }
  }
  if (o.zone.empty()) {
    const auto zone =
        AskValid<int>(found.empty() ? "Пояс: часы к всемирному времени (3, -5, 5:30): "
                                    : "Пояс (Enter - этот, или часы: 3, -5, 5:30): ",
                      [&found](const std::string& t) {
                        return t.empty() && !found.empty() ? Parsed<int>{0, {}} : ParseZone(t);
                      });
    if (!zone) return 1;
    o.zone = *zone;
  }
  if (!askDir()) return 1;
  return RunNatal(o);
}

// The questions in the terminal; what the program says goes there while they last.
int RunInteractive(bool intoLibrary) {
  session.interactive = true;
  const int status = AskAndRun(intoLibrary);
  session.interactive = false;
  return status;
}

}  // namespace

int NatalMain(int argc, char** argv) {
  session.interactive = false;
  dos::CommandLine line;
  const int status = dos::StartProgram(argc, argv, kProgram, kOptions, line);
  if (status != dos::kRunProgram) return status;
  if (line.options.empty()) return RunInteractive(false);
  // --library alone: the questions, the chart into the library.
  if (line.options.size() == 1 && dos::HasOption(line, "--library")) return RunInteractive(true);
  return RunNatal(OptionsOf(line));
}

}  // namespace natal
