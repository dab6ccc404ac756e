/*
 * Formats a cast chart as the texts of its files, hands them over for replacement, and checks
 * values read back from such lines. The formatting works in memory only, and the position of each
 * line is part of the format, since readers find values by line number. Writing first adopts the
 * spelling of files already in the directory, then passes the whole set to the journal in one
 * call. Parsing takes a line as a whole: a missing number, trailing text or a value out of range
 * goes to dos::RunError.
 */
#include "formats/chart_set.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "formats/chart_journal.h"
#include "formats/chart_layout.h"
#include "messages/natal.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"

namespace natal {

namespace fs = std::filesystem;

namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print with a minus
  // sign.
  std::snprintf(text, sizeof text, "%.*f", decimals, value + 0.0);
  return text;
}

// A longitude with 4 decimals that never reads 360.
std::string Degrees(double value) {
  // The test is made on the rounded text, not the number: 359.99996 is below 360 but prints as
  // "360.0000", and so becomes "0.0000".
  const std::string text = Fixed(value, 4);
  return text == "360.0000" ? "0.0000" : text;
}

std::string Line(std::string_view text) {
  return std::string(text) + "\r\n";
}

std::string DateText(const CivilMoment& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", m.day, m.month, m.year);
  return text;
}

// The entry of `dir` spelled like `name` but for case, or `name` itself.
std::string EntryName(const fs::path& dir, const std::string& name) {
  return fs::path(dos::ResolvePathIn(dir.string(), name)).filename().string();
}

}  // namespace

std::string FormatOrg1(const CastRequest& r, const CastChart& c) {
  // When the residence is the birth place, r.residence is not read and need not be filled.
  const ChartPlace& residence = r.residenceIsBirthPlace ? r.birth : r.residence;
  std::string_view comment;
  switch (r.kind) {
    case ReturnKind::kNone:
      comment = kNatalKind;
      break;
    case ReturnKind::kSolar:
      comment = kSolarKind;
      break;
    case ReturnKind::kLunar:
      comment = kLunarKind;
      break;
  }
  // The order of these 17 lines must match the numbers in chart_layout.h: the zone is the fourth
  // line added, kOrg1Zone = 3, and the residence longitude the eleventh, 10. A line added or
  // dropped in between would shift everything after it.
  std::string t;
  t += Line(r.chartName + "," + std::string(comment));
  t += Line("0");
  t += Line(r.birth.name);
  t += Line(std::to_string(c.zoneHours));
  t += Line(Fixed(r.birth.longitude, 4));  // D.MMSS: the minutes of DD.MM, 00 seconds
  t += Line(Fixed(r.birth.latitude, 4));
  t += Line(residence.name);
  t += Line("0");
  t += Line("-");
  t += Line("0");
  t += Line(Fixed(residence.longitude, 4));
  t += Line(Fixed(residence.latitude, 4));
  t += Line(residence.name);
  t += Line("0");
  t += Line(residence.name);
  // Index 15, the sixteenth line: either the code "200", written without decimals, or the
  // residence's own longitude.
  t += Line(r.residenceIsBirthPlace ? Fixed(formats::kResidenceAtBirthPlace, 0)
                                    : Fixed(residence.longitude, 4));
  t += Line(Fixed(residence.latitude, 4));
  return t;
}

std::string FormatOrgd(const CastRequest& r, const CastChart& c) {
  std::string t;
  switch (r.kind) {
    case ReturnKind::kNone:
      t += Line(r.chartName);
      break;
    case ReturnKind::kSolar:
      // ListCharts compares the first line with exactly this word to tell the kind of chart, so it
      // stands alone without the name.
      t += Line("solar");
      break;
    case ReturnKind::kLunar:
      t += Line("lunar");
      break;
  }
  for (const astro::BodyPosition& b : c.bodies) {
    t += Line(Degrees(b.longitude) + " " + Fixed(b.dailyMotion, 4));
  }
  t += Line(DateText(c.clock));
  t += Line(ClockText(c.clock.secondsOfDay));
  // Cusps are numbered from 1, so index 0 is passed over.
  for (int i = 1; i <= 6; ++i) t += Line(Degrees(c.natalCusps[i]));
  // The local cusps are optional and move what follows: with 14 bodies "END" is at index 23
  // without them and 29 with them.
  if (!r.residenceIsBirthPlace) {
    for (int i = 1; i <= 6; ++i) t += Line(Degrees(c.localCusps[i]));
  }
  t += Line("END");
  t += Line(Fixed(c.julianDay, 6));
  return t;
}

std::string FormatNph(const NphRows& rows) {
  std::string t;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) line += ",";
      line += std::to_string(row[i]);
    }
    t += Line(line);
  }
  return t;
}

std::vector<FileText> FormatChartSet(const CastRequest& r, const CastChart& c) {
  return {{"org1.dta", FormatOrg1(r, c)},
          {"orgd.dta", FormatOrgd(r, c)},
          {"hsystem.dta", Line(std::to_string(r.houseSystem))},
          {"st.dta", Line(SiderealBaseText(c.siderealBase))},
          {"NPH.DTA", FormatNph(c.nph)}};
}

namespace {

// The numbers of a line, as far as they read; `rest` is what follows them.
std::vector<double> LeadingNumbers(std::string_view text, std::size_t count, std::string& rest) {
  std::vector<double> numbers;
  // strtod needs a terminated string, which a string_view does not promise. It skips leading
  // blanks and stops at the first character that does not fit: "12.5x" gives 12.5 and leaves "x"
  // in `rest`.
  std::string copy(text);
  const char* p = copy.c_str();
  for (std::size_t i = 0; i < count; ++i) {
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    // Nothing was consumed, so no number stands here; the caller sees this as too few numbers.
    if (end == p) break;
    numbers.push_back(value);
    p = end;
  }
  rest = p;
  return numbers;
}

bool OnlyBlanks(std::string_view text) {
  // Empty text passes. A CR is not a blank here, so lines must arrive without their line end.
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool Within(double value, double low, double high) {
  // strtod also accepts "nan" and "inf"; isfinite turns both away whatever the bounds are.
  return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

double ChartValue(std::string_view text, double low, double high, std::string_view file) {
  std::string rest;
  const std::vector<double> n = LeadingNumbers(text, 1, rest);
  // The count is tested first, so n[0] is not touched when nothing was read. The return below
  // relies on RunError not coming back.
  if (n.size() != 1 || !OnlyBlanks(rest) || !Within(n[0], low, high)) {
    dos::RunError(dos::kInvalidNumericFormat, file);
  }
  return n[0];
}

double BodyLongitudeOfLine(std::string_view line, std::string_view file) {
  std::string rest;
  const std::vector<double> n = LeadingNumbers(line, 2, rest);
  // The daily motion must be present and in range although only the longitude is returned, so a
  // damaged line is refused as a whole. "123.4500 0.9856" gives 123.45; a longitude of exactly 360
  // is accepted.
  if (n.size() != 2 || !OnlyBlanks(rest) || !Within(n[0], 0, 360) ||
      !Within(n[1], -formats::kMaxDailyMotion, formats::kMaxDailyMotion)) {
    dos::RunError(dos::kInvalidNumericFormat, file);
  }
  return n[0];
}

std::string ChartNameOfLine(std::string_view line) {
  constexpr std::size_t kLongestName = 24;
  std::string name;
  for (const char c : line.substr(0, line.find(','))) {
    // Dropped characters do not count towards the 24: a quoted name loses its quotes and keeps up
    // to 24 characters of its own. 0x1A is the DOS end-of-file mark.
    if (c == '\r' || c == '\x1a' || c == '"') continue;
    if (name.size() < kLongestName) name += c;
  }
  return name;
}

std::vector<std::string> ExistingFiles(const fs::path& dir, const std::vector<FileText>& files) {
  std::vector<std::string> existing;
  for (const FileText& f : files) {
    // The name reported is the one spelled in the directory, which may differ in case from f.name.
    const std::string name = EntryName(dir, f.name);
    std::error_code ec;
    if (fs::exists(dir / name, ec)) existing.push_back(name);
  }
  return existing;
}

bool WriteFileSet(const fs::path& dir, const std::vector<FileText>& files, std::string& error) {
  std::vector<journal::JournalFile> set;
  // The spelling of a file already there is kept.
  for (const FileText& f : files) set.push_back({EntryName(dir, f.name), f.bytes});
  return journal::ReplaceFiles(dir, set, error);
}

}  // namespace natal
