#include "natal/program.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "natal/atlas.h"
#include "natal/birth_input.h"
#include "natal/casting.h"
#include "natal/chart_set.h"
#include "natal/geo_places.h"
#include "natal/time_zone.h"
#include "platform/cp866.h"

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

void Refuse(const std::string& message) {
  std::cerr << "natal: " << message << "\n";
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
};

std::string DdMmText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string ZoneNear(const ChartPlace& p) {
  const auto near = NearestAtlasPlace(DegreesOfDdMm(p.latitude), DegreesOfDdMm(p.longitude));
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
      {a.name, DdMmOfDegrees(a.longitude), DdMmOfDegrees(a.latitude)}, a.zone, true};
}

// Without questions: one atlas place, or one far more populous than the others.
std::optional<ResolvedPlace> ResolvePlace(const std::string& typed, const std::string& lat,
                                          const std::string& lon,
                                          const std::vector<ChartPlace>& geo,
                                          const std::string& what) {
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
    if (!r) Refuse(error);
    return r;
  }
  std::string list;
  for (std::size_t i = 0; i < c.size() && i < 12; ++i)
    list += "\n  " + Utf8(DescribeAtlasPlace(c[i]));
  Refuse(what + " «" + typed +
         "»: в атласе несколько мест, укажите координаты (--lat, --lon):" + list);
  return std::nullopt;
}

// A report file of the forecast (MO2103-5.TXT) is not a data file.
bool IsReportFile(const std::string& name) {
  static const std::regex report("^[A-Za-z]{2}[0-9]{4}-[0-9A-Za-z]\\.[Tt][Xx][Tt]$");
  return std::regex_match(name, report);
}

bool IsChartFile(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* n : {"org1.dta", "orgd.dta", "hsystem.dta", "st.dta", "nph.dta", "geo.dta"}) {
    if (lower == n) return true;
  }
  return lower.find(".new-chart") != std::string::npos;
}

// The folders of the forecast texts.
bool IsTextFolder(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "HH" || upper == "HHB";
}

// The data files of the current directory that `dir` lacks (glyphs, settings,
// texts, geo.dta), copied into it; the chart files are not copied.
bool CopyDataFiles(const fs::path& dir, std::string& error) {
  std::error_code ec;
  const fs::path source = fs::current_path();
  if (fs::equivalent(source, dir, ec)) return true;
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    const std::string name = entry.path().filename().string();
    const fs::path target = dir / name;
    if (fs::exists(target)) continue;
    std::error_code copyError;
    if (entry.is_regular_file()) {
      if (IsReportFile(name) || (IsChartFile(name) && name != "geo.dta")) continue;
      fs::copy_file(entry.path(), target, copyError);
    } else if (entry.is_directory() && IsTextFolder(name)) {
      fs::copy(entry.path(), target, fs::copy_options::recursive, copyError);
    }
    if (copyError) {
      error = "cannot copy " + name + " to " + dir.string() + ": " + copyError.message();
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

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, NatalOptions& o, std::string& error) {
  struct Valued {
    const char* option;
    std::string* field;
  };
  const Valued valued[] = {{"--name", &o.name},
                           {"--date", &o.date},
                           {"--time", &o.time},
                           {"--place", &o.place},
                           {"--lat", &o.lat},
                           {"--lon", &o.lon},
                           {"--residence", &o.residence},
                           {"--houses", &o.houses},
                           {"--zone", &o.zone},
                           {"--dir", &o.dir},
                           {"--solar", &o.solarYear},
                           {"--lunar", &o.lunarMonth}};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--julian") {
      o.julian = true;
      continue;
    }
    if (a == "--force") {
      o.force = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    bool known = false;
    for (const Valued& v : valued) {
      const std::string prefix = std::string(v.option) + "=";
      if (a == v.option) {
        if (i + 1 >= args.size()) {
          error = std::string("option ") + v.option + " needs a value";
          return false;
        }
        *v.field = args[++i];
        known = true;
      } else if (a.rfind(prefix, 0) == 0) {
        *v.field = a.substr(prefix.size());
        known = true;
      }
      if (known) break;
    }
    if (!known) {
      error = "unknown option " + a + " (natal --help)";
      return false;
    }
  }
  return true;
}

std::string HelpText() {
  return "Использование: natal [параметры]   (без параметров: вопросы в терминале)\n"
         "  --name \"ИМЯ\"        имя (до 24 знаков)\n"
         "  --date ДД.ММ.ГГГГ   дата рождения (1800–2399)\n"
         "  --time ЧЧ.ММ[.СС]   местное время по часам\n"
         "  --julian            дата по старому стилю (юлианский календарь)\n"
         "  --place \"МЕСТО\"     место рождения (geo.dta)\n"
         "  --lat ГГ.ММ --lon ГГ.ММ  координаты нового места (юг, запад: со знаком −),\n"
         "                      место добавляется в geo.dta\n"
         "  --residence \"МЕСТО\" место жительства (по умолчанию место рождения)\n"
         "  --houses N          1 Кох (по умолчанию), 2 Плацидус, 3 равнодомная от ASC,\n"
         "                      4 равнодомная от MC\n"
         "  --zone Ч[:ММ]       пояс: часы к всемирному времени (3, -5, 5:30)\n"
         "  --dir КАТАЛОГ       писать в другой каталог (создаётся с копией данных)\n"
         "  --force             заменить файлы карты без вопроса\n"
         "  --help              эта справка\n"
         "Пишет org1.dta, orgd.dta, hsystem.dta, st.dta, NPH.DTA (и geo.dta для нового места).\n";
}

int RunNatal(const NatalOptions& o) {
  const Parsed<std::string> name = ParseName(o.name);
  if (!name.value) return Refuse(name.error), 1;
  const Parsed<CivilMoment> date = ParseDate(o.date, o.julian);
  if (!date.value) return Refuse(date.error), 1;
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

  const fs::path dir = o.dir.empty() ? fs::path(".") : fs::path(o.dir);
  std::error_code ec;
  const fs::path geoPath = fs::exists(dir / "geo.dta", ec) ? dir / "geo.dta" : fs::path("geo.dta");
  const std::string geoText = fs::exists(geoPath, ec) ? ReadWhole(geoPath) : std::string();
  const std::vector<ChartPlace> geo = GeoPlaces(geoText);

  const auto birth = ResolvePlace(o.place, o.lat, o.lon, geo, "место рождения");
  if (!birth) return 1;
  std::optional<ResolvedPlace> residence;
  const bool sameResidence = o.residence.empty() || (ParsePlaceName(o.residence).value &&
                                                     FoldName(*ParsePlaceName(o.residence).value) ==
                                                         FoldName(birth->place.name));
  if (!sameResidence) {
    residence = ResolvePlace(o.residence, "", "", geo, "место жительства");
    if (!residence) return 1;
  }

  CivilMoment local = *date.value;
  local.secondsOfDay = *clock.value;
  ZoneOffset offset;
  if (zoneOverride) {
    offset = {*zoneOverride, "", false};
  } else if (!birth->zoneName.empty()) {
    const ZoneLookup z = ZoneAtLocalTime(birth->zoneName, local.year, local.month, local.day,
                                         local.secondsOfDay, DegreesOfDdMm(birth->place.longitude));
    if (z.kind == LocalTimeKind::kUnknownZone) return Refuse(z.error + "; укажите --zone"), 1;
    if (z.kind != LocalTimeKind::kUnique) {
      Refuse(std::string(z.kind == LocalTimeKind::kAmbiguous ? "это время было на часах дважды"
                                                             : "этого времени на часах не было") +
             " (перевод часов): " + DescribeOffset(z.options[0]) + " или " +
             DescribeOffset(z.options[1]) + "; укажите --zone");
      return 1;
    }
    offset = z.options[0];
  } else {
    return Refuse("часовой пояс места " + Utf8(birth->place.name) + " неизвестен; укажите --zone"),
           1;
  }

  CastRequest request;
  request.chartName = *name.value;
  request.moment = UtOfLocal(local, offset.seconds);
  request.offsetSeconds = offset.seconds;
  request.birth = birth->place;
  request.residenceIsBirthPlace = !residence.has_value();
  if (residence) request.residence = residence->place;
  request.houseSystem = *houseSystem.value;
  const CastResult cast = Cast(request);
  if (!cast.ok) return Refuse(cast.error), 1;
  const CastChart& c = cast.chart;

  std::vector<FileText> files = FormatChartSet(request, c);
  std::string newGeo = geoText;
  bool geoChanged = false;
  for (const ResolvedPlace* p :
       {&*birth, residence ? &*residence : static_cast<const ResolvedPlace*>(nullptr)}) {
    if (p != nullptr && p->append) {
      newGeo = AppendGeoRecord(newGeo, p->place);
      geoChanged = true;
    }
  }
  if (geoChanged) files.push_back({"geo.dta", newGeo});

  std::cout << "Карта: " << Utf8(request.chartName) << "\n"
            << "Рождение: " << DateDisplay(local) << " " << ClockDisplay(local.secondsOfDay) << " ("
            << DescribeOffset(offset) << "), " << Utf8(birth->place.name) << "\n";
  const CivilMoment ut = LocalOfUt(request.moment, 0);
  std::cout << "Всемирное время: " << DateDisplay(ut) << " " << ClockDisplay(ut.secondsOfDay)
            << ", юлианский день " << std::fixed;
  std::cout.precision(6);
  std::cout << c.julianDay << "\n";
  if (c.zoneRounded) {
    std::cout << "Пояс " << DescribeOffset(offset) << " не в целых часах: в файлах время пояса "
              << DescribeOffset({c.zoneHours * 3600, "", false}) << " — " << DateDisplay(c.clock)
              << " " << ClockDisplay(c.clock.secondsOfDay) << "\n";
  }

  if (!o.dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      return Refuse("не удалось создать каталог " + dir.string() + ": " + ec.message()), 1;
    }
  }
  const auto existing = ExistingFiles(dir, files);
  bool chartExists = false;
  for (const std::string& e : existing) chartExists |= !(e == "geo.dta" || e == "GEO.DTA");
  if (chartExists && !o.force) {
    std::string list;
    for (const std::string& e : existing) list += " " + e;
    if (!AskYes("Файлы карты уже есть в " + dir.string() + ":" + list + ". Заменить?")) {
      Refuse("файлы карты не заменены (--force заменяет без вопроса)");
      return 1;
    }
  }
  std::string error;
  if (!o.dir.empty() && !CopyDataFiles(dir, error)) return Refuse(error), 1;
  if (!WriteFileSet(dir, files, error)) return Refuse(error), 1;
  std::cout << "Записано в " << dir.string() << ":";
  for (const FileText& f : files) std::cout << " " << f.name;
  std::cout << "\n";
  return 0;
}

int NatalMain(int argc, char** argv) {
  NatalOptions options;
  std::string error;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!ParseOptions(args, options, error)) {
    std::cerr << "natal: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << HelpText();
    return 0;
  }
  return RunNatal(options);
}

}  // namespace natal
