#include "data/tools/sample_chart.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "data/tools/cp866_text.h"
#include "forecast/calendar.h"
#include "forecast/ephemeris.h"
#include "houses/houses.h"

namespace datatools {

namespace {

constexpr double kDegreesPerRadian = 57.29577951307874;
constexpr double kPi = 3.141592653589793;

double Reduce(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

// Difference b − a brought into (−180, 180].
double Motion(double a, double b) {
  double d = Reduce(b - a);
  return d > 180 ? d - 360 : d;
}

double ParseNumber(const std::string& where, const std::string& text) {
  std::size_t used = 0;
  try {
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::logic_error&) {
  }
  throw std::runtime_error(where + ": not a number: '" + text + "'");
}

// The bodies that are not in the ephemeris, at a Julian day.
// Lilith: the Moon's mean apogee (mean perigee 83.3532° + 4069.0137°/century from
// J2000, plus 180°); Selena: this data set's convention, 0° Aries at 1900 January
// 0.5 and 0.141° a day; Proserpina: 170.7 + 0.5105·(Y − 1900) + 0.043·month.
double Lilith(double jd) {
  return Reduce(83.3532 + 4069.0137 * (jd - 2451545.0) / 36525 + 180);
}
double Selena(double jd) {
  return Reduce(0.141 * (jd - 2415020.0));
}
double Proserpina(int year, int month) {
  return Reduce(170.7 + 0.5105 * (year - 1900) + 0.043 * month);
}

constexpr double kLilithMotion = 0.11137;
constexpr double kSelenaMotion = 0.141;
constexpr double kProserpinaMotion = 0.5105 / 365.25;

// Body k of orgd.dta from a PositionSet: Pluto .. Mercury, Moon, Sun, node.
std::array<double, 11> EphemerisBodies(const forecast::PositionSet& p) {
  using namespace forecast;
  return {p.Longitude[kPluto],
          p.Longitude[kNeptune],
          p.Longitude[kUranus],
          p.Longitude[kSaturn],
          p.Longitude[kJupiter],
          p.Longitude[kMars],
          p.Longitude[kVenus],
          p.Longitude[kMercury],
          p.Longitude[kMoon],
          p.Longitude[kSun],
          p.MoonNode};
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// A longitude with 4 decimals that never reads 360.
std::string Degrees(double value) {
  const std::string text = Fixed(value, 4);
  return text == "360.0000" ? "0.0000" : text;
}

}  // namespace

double FromDegreesMinutesSeconds(double value) {
  const double sign = value < 0 ? -1 : 1;
  const double a = std::fabs(value) + 1e-9;
  const double d = std::trunc(a);
  const double m = std::trunc((a - d) * 100);
  const double s = ((a - d) * 100 - m) * 100;
  return sign * (d + m / 60 + s / 3600);
}

SampleChartSource ParseSampleChartSource(std::string_view moment, std::string_view org1,
                                         std::string_view houseSystem) {
  SampleChartSource s;
  const auto system = TableLines(houseSystem);
  if (system.size() != 1) throw std::runtime_error("hsystem: one number expected");
  s.houseSystem = static_cast<int>(ParseNumber("hsystem", system[0]));
  bool name = false, date = false, time = false;
  for (const auto& line : TableLines(moment)) {
    const auto cells = SplitTabs(line);
    if (cells.size() != 2) throw std::runtime_error("sample chart: malformed line '" + line + "'");
    if (cells[0] == "name") {
      s.chartName = cells[1];
      name = true;
    } else if (cells[0] == "date") {
      if (cells[1].size() != 10 || cells[1][2] != '.' || cells[1][5] != '.') {
        throw std::runtime_error("sample chart: date must be DD.MM.YYYY");
      }
      s.day = std::stoi(cells[1].substr(0, 2));
      s.month = std::stoi(cells[1].substr(3, 2));
      s.year = std::stoi(cells[1].substr(6, 4));
      date = true;
    } else if (cells[0] == "time") {
      s.clockTime = ParseNumber("sample chart time", cells[1]);
      time = true;
    } else {
      throw std::runtime_error("sample chart: unknown line '" + line + "'");
    }
  }
  if (!name || !date || !time) throw std::runtime_error("sample chart: name, date and time needed");
  const auto lines = SplitLines(org1);
  if (lines.size() < 17) throw std::runtime_error("org1: 17 lines needed");
  s.zone = ParseNumber("org1 line 4", lines[3]);
  s.birthLongitude = ParseNumber("org1 line 5", lines[4]);
  s.birthLatitude = ParseNumber("org1 line 6", lines[5]);
  s.residenceLongitude = ParseNumber("org1 line 16", lines[15]);
  s.residenceLatitude = ParseNumber("org1 line 17", lines[16]);
  if (s.residenceLongitude == 200 || s.residenceLongitude == 300) {
    throw std::runtime_error("sample chart: give the residence coordinates in org1 line 16");
  }
  return s;
}

SampleChart ComputeSampleChart(const SampleChartSource& s) {
  SampleChart chart;
  // Universal time of the chart moment; the date moves with it.
  const double clockHours = FromDegreesMinutesSeconds(s.clockTime);
  const double jd = forecast::JulianDay(s.year, s.month, s.day) + (clockHours - s.zone) / 24;
  chart.julianDay = jd;
  const double jd0 = std::floor(jd - 0.5) + 0.5;  // 0h UT of the UT date
  const double fraction = jd - jd0;
  chart.universalTime = fraction * 24;

  // Bodies: the ephemeris at 0h UT of the UT date and of the next day, interpolated.
  const auto p0 = forecast::ComputePositionsAt(jd0, s.year);
  const auto p1 = forecast::ComputePositionsAt(jd0 + 1, s.year);
  const auto b0 = EphemerisBodies(p0);
  const auto b1 = EphemerisBodies(p1);
  for (int k = 0; k < 11; ++k) {
    const double motion = Motion(b0[k], b1[k]);
    chart.bodies[k] = {Reduce(b0[k] + motion * fraction), motion};
  }
  chart.bodies[11] = {Lilith(jd), kLilithMotion};
  chart.bodies[12] = {Selena(jd), kSelenaMotion};
  chart.bodies[13] = {Proserpina(s.year, s.month), kProserpinaMotion};

  // Houses as the chart program casts them: sidereal time base of the date plus
  // the universal time plus the longitude, the obliquity of the chart's year.
  chart.siderealTime0h = p0.SiderealTime0h;
  const double obliquity = (23 + (27.1 - 0.24 * s.year / 6000) / 60) / kDegreesPerRadian;
  auto cast = [&](double longitudeDms, double latitudeDms) {
    double theta = chart.siderealTime0h * 15 / kDegreesPerRadian + chart.universalTime * kPi / 12 +
                   FromDegreesMinutesSeconds(longitudeDms) / kDegreesPerRadian;
    while (theta > 2 * kPi) theta -= 2 * kPi;
    houses::CuspSet cusps{};
    const auto report =
        houses::ComputeHouses(theta, FromDegreesMinutesSeconds(latitudeDms) / kDegreesPerRadian,
                              s.houseSystem, obliquity, houses::kChartHouseConstants, cusps);
    if (report.circumpolarMidheaven || report.placidusDiverted || report.risingFailures ||
        report.placidusUnsettled) {
      throw std::runtime_error("the sample chart's houses fell back to another system");
    }
    return cusps;
  };
  chart.natal = cast(s.birthLongitude, s.birthLatitude);
  chart.local = cast(s.residenceLongitude, s.residenceLatitude);
  return chart;
}

std::string FormatOrgd(const SampleChartSource& s, const SampleChart& chart) {
  std::vector<std::string> lines;
  lines.push_back(ToCp866(s.chartName));
  for (const auto& b : chart.bodies)
    lines.push_back(Degrees(b.longitude) + " " + Fixed(b.dailyMotion, 4));
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", s.day, s.month, s.year);
  lines.push_back(date);
  lines.push_back(Fixed(s.clockTime, 4));
  for (int i = 1; i <= 6; ++i) lines.push_back(Degrees(chart.natal[i]));
  for (int i = 1; i <= 6; ++i) lines.push_back(Degrees(chart.local[i]));
  lines.push_back("END");
  lines.push_back(Fixed(chart.julianDay, 6));
  return JoinCrLf(lines);
}

std::string FormatSiderealTimeBase(const SampleChart& chart) {
  return Fixed(chart.siderealTime0h, 6) + "\r\n";
}

}  // namespace datatools
