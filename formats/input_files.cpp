#include "formats/input_files.h"

#include <cmath>
#include <string_view>

#include "astro/bodies.h"
#include "astro/sexagesimal.h"
#include "formats/date_text.h"
#include "formats/field_reader.h"
#include "platform/runtime_error.h"

namespace forecast {
namespace {

// Cusp i + 6 is cusp i + 180, reduced when above 360 (exactly 360 stays).
void SetCuspPair(std::array<float, 13>& cusps, int i, float value) {
  cusps[static_cast<std::size_t>(i)] = value;
  float opposite = value + 180.0f;
  if (opposite > 360.0f) opposite -= 360.0f;
  cusps[static_cast<std::size_t>(i) + 6] = opposite;
}

constexpr std::string_view kOrg1Name = "ORG1.DTA";
constexpr std::string_view kOrgdName = "ORGD.DTA";

// A value outside its range ends the program with run-time error 106 naming the
// file, before it can reach the calculations (a NaN is outside every range).
void RequireRange(double value, double low, double high, std::string_view file) {
  if (!(value >= low && value <= high)) dos::RunError(dos::kInvalidNumericFormat, file);
}

// The ranges of the chart's values. Longitudes east of Greenwich up to a full
// circle are taken, so that 0..360 east and signed west values both read.
constexpr double kMaxLatitude = 90;
constexpr double kMaxLongitude = 360;
constexpr double kMaxClockHours = 24;
constexpr int kLastYear = 9999;
// Julian days of the birth moment from the day before 1 January of year 1 (a zone
// east of Greenwich) to the day after 31 December 9999.
constexpr double kFirstJulianDay = 1721424.5, kLastJulianDay = 5373485.5;

// A D.MMSS place, converted and checked: longitude in hours, latitude in degrees.
struct Place {
  float longitude = 0, latitude = 0;
};

Place ConvertPlace(double longitude, double latitude, std::string_view file) {
  Place p;
  const float degrees = astro::SingleFromSexagesimal(longitude);
  RequireRange(degrees, -kMaxLongitude, kMaxLongitude, file);
  p.longitude = degrees / 15.0f;
  p.latitude = astro::SingleFromSexagesimal(latitude);
  RequireRange(p.latitude, -kMaxLatitude, kMaxLatitude, file);
  return p;
}

// The fields of ORG1.DTA this program uses, as read (D.MMSS values in double
// precision, for astro::SingleFromSexagesimal).
struct PersonFields {
  double zone = 0;
  double birthLongitude = 0, birthLatitude = 0;
  double secondLongitude = 0, secondLatitude = 0;
  double residenceLongitude = 0, residenceLatitude = 0;
};

PersonFields ReadPersonFields(dos::TextFile& f) {
  PersonFields p;
  ReadTextField(f);  // 2: the rest of line 1
  ReadNumberField(f);
  ReadTextField(f);  // 4: birth place
  p.zone = RoundToInteger(ReadNumberField(f), f.name);
  p.birthLongitude = ReadNumberField(f);
  p.birthLatitude = ReadNumberField(f);
  ReadTextField(f);
  ReadNumberField(f);
  ReadTextField(f);
  RoundToInteger(ReadNumberField(f), f.name);
  p.secondLongitude = ReadNumberField(f);
  p.secondLatitude = ReadNumberField(f);
  ReadTextField(f);  // 14: residence place
  RoundToInteger(ReadNumberField(f), f.name);
  ReadTextField(f);
  p.residenceLongitude = ReadNumberField(f);
  p.residenceLatitude = ReadNumberField(f);
  return p;
}

// A longitude of ORGD.DTA: a body or a cusp, 0 to 360 degrees.
double ReadLongitude(dos::TextFile& f) {
  const double value = ReadNumberField(f);
  RequireRange(value, 0, 360, f.name);
  return value;
}

// What ORGD.DTA holds besides the converted chart.
struct ChartFields {
  std::string dateLine;
  double clockTime = 0;  // H.MMSS
};

ChartFields ReadChartFile(dos::TextFile& f, NatalChart& chart) {
  ChartFields fields;
  chart.chartName = ReadTextField(f);
  for (int body = 0; body < astro::kChartBodyCount; ++body) {
    const int slot = astro::ForecastSlotOfChartBody(body);
    chart.bodyLongitude[static_cast<std::size_t>(slot)] = ReadLongitude(f);
    const double motion = ReadNumberField(f);
    RequireRange(motion, -formats::kMaxDailyMotion, formats::kMaxDailyMotion, f.name);
    chart.bodyMotion[static_cast<std::size_t>(slot)] = static_cast<float>(motion);
  }
  fields.dateLine = ReadTextField(f);
  fields.clockTime = ReadNumberField(f);
  for (int i = 1; i <= 6; ++i) {
    SetCuspPair(chart.natalCusp, i, static_cast<float>(ReadLongitude(f)));
  }
  chart.localCusp = chart.natalCusp;
  const std::string line24 = ReadTextField(f);
  if (line24 != "END") {
    const double first = LeadingNumber(line24);
    RequireRange(first, 0, 360, f.name);
    SetCuspPair(chart.localCusp, 1, static_cast<float>(first));
    for (int i = 2; i <= 6; ++i) {
      SetCuspPair(chart.localCusp, i, static_cast<float>(ReadLongitude(f)));
    }
    ReadTextField(f);  // end line of the local set, not examined
  }
  chart.birthJulianDay = ReadNumberField(f);
  RequireRange(chart.birthJulianDay, kFirstJulianDay, kLastJulianDay, f.name);
  return fields;
}

}  // namespace

void LoadNphTable(NphTable& table) {
  dos::TextFile f;
  dos::OpenRead(f, "NPH.DTA");
  bool ended = false;
  for (std::size_t row = 0; row < 16 && !ended; ++row) {
    for (std::size_t column = 0; column < 16; ++column) {
      if (NoFieldLeft(f)) {
        ended = true;
        break;
      }
      table[row][column] = RoundToInteger(ReadNumberField(f), f.name);
    }
    if (row == astro::kSlotLilith && !ended) {
      table[astro::kSlotLilith][8] = 1;
      table[astro::kSlotLilith][13] = 8;
    }
  }
  dos::Close(f);
}

bool LoadNatalChart(NatalChart& chart) {
  dos::TextFile org1;
  dos::TextFile orgd;
  dos::OpenRead(org1, "ORG1.DTA");
  dos::OpenRead(orgd, "ORGD.DTA");
  bool present = !NoFieldLeft(org1);
  if (present) present = !(ReadTextField(org1).empty() && NoFieldLeft(org1));
  if (!present) {
    dos::Close(org1);
    dos::Close(orgd);
    return false;
  }
  const PersonFields person = ReadPersonFields(org1);
  NatalChart read;
  const ChartFields fields = ReadChartFile(orgd, read);
  dos::Close(org1);
  dos::Close(orgd);

  const CalendarDate date = ConvertDateText(fields.dateLine);
  RequireRange(date.year, 1, kLastYear, kOrgdName);
  RequireRange(date.month, 1, 12, kOrgdName);
  RequireRange(date.day, 1, DaysInMonth(date.month, date.year), kOrgdName);
  read.day = date.day;
  read.month = date.month;
  read.year = date.year;
  read.localTime = astro::SingleFromSexagesimal(fields.clockTime);
  RequireRange(read.localTime, 0, kMaxClockHours, kOrgdName);
  RequireRange(person.zone, -formats::kMaxZoneHours, formats::kMaxZoneHours, kOrg1Name);
  read.timeZone = static_cast<int>(person.zone);
  const Place birth = ConvertPlace(person.birthLongitude, person.birthLatitude, kOrg1Name);
  read.birthLongitude = birth.longitude;
  read.birthLatitude = birth.latitude;
  // The codes are compared as the single-precision values they were read into.
  const auto code = static_cast<float>(person.residenceLongitude);
  Place residence = birth;
  if (code == formats::kResidenceAtSecondPlace) {
    residence = ConvertPlace(person.secondLongitude, person.secondLatitude, kOrg1Name);
  } else if (code != formats::kResidenceAtBirthPlace) {
    residence = ConvertPlace(person.residenceLongitude, person.residenceLatitude, kOrg1Name);
  }
  read.residenceLongitude = residence.longitude;
  read.residenceLatitude = residence.latitude;
  chart = read;
  return true;
}

int ReadHouseSystem() {
  dos::TextFile f;
  dos::OpenRead(f, "HSYSTEM.DTA");
  const int code = RoundToInteger(ReadNumberField(f), f.name);
  dos::Close(f);
  return code;
}

}  // namespace forecast
