/*
 * Computes a complete sample chart from readable inputs and formats it as the lines of orgd.dta.
 * ParseSampleChartSource gathers the moment, places and house system into one struct;
 * ComputeSampleChart derives the universal time, then the bodies, then the houses of both places.
 * The formatters work on its result, so the sidereal time base they write is the one the houses
 * were cast with. Times and coordinates stay sexagesimal in the source struct and are converted
 * where they are used.
 */
#include "data/tools/sample_chart.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "astro/angles.h"
#include "astro/bodies.h"
#include "astro/minor_bodies.h"
#include "astro/obliquity.h"
#include "astro/sexagesimal.h"
#include "astro/units.h"
#include "chart/chart_moment.h"
#include "data/tools/cp866_text.h"
#include "forecast/calendar.h"
#include "forecast/ephemeris.h"
#include "houses/houses.h"

namespace datatools {

namespace {

// Difference b − a brought into (−180, 180].
double Motion(double a, double b) {
  // Takes the shorter way across 0 degrees: from 359.5 to 0.5 is 1, and from 0.5 to 359.5 is 359 -
  // 360 = -1, a backward motion.
  double d = astro::Reduce360(b - a);
  return d > 180 ? d - 360 : d;
}

double ParseNumber(const std::string& where, const std::string& text) {
  std::size_t used = 0;
  try {
    const double value = std::stod(text, &used);
    // stod accepts a number followed by other text, so "12x" is caught by comparing the length
    // used. Its own exceptions, for no number or one out of range, are both logic_errors and end
    // in the same message below.
    if (used == text.size()) return value;
  } catch (const std::logic_error&) {
  }
  throw std::runtime_error(where + ": not a number: '" + text + "'");
}

// Body k of orgd.dta from a PositionSet: Pluto .. Mercury, Moon, Sun, node.
std::array<double, 11> EphemerisBodies(const forecast::PositionSet& p) {
  using namespace forecast;
  // The position in this array is the body's index in the chart and so its line in orgd.dta; the
  // order must not change.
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
  // The test is made on the rounded text: 359.99996 is below 360 but prints as "360.0000".
  const std::string text = Fixed(value, 4);
  return text == "360.0000" ? "0.0000" : text;
}

}  // namespace

SampleChartSource ParseSampleChartSource(std::string_view moment, std::string_view org1,
                                         std::string_view houseSystem) {
  SampleChartSource s;
  const auto system = TableLines(houseSystem);
  if (system.size() != 1) throw std::runtime_error("hsystem: one number expected");
  s.houseSystem = static_cast<int>(ParseNumber("hsystem", system[0]));
  // The three rows may come in any order; these flags record which were seen.
  bool name = false, date = false, time = false;
  for (const auto& line : TableLines(moment)) {
    const auto cells = SplitTabs(line);
    if (cells.size() != 2) throw std::runtime_error("sample chart: malformed line '" + line + "'");
    if (cells[0] == "name") {
      s.chartName = cells[1];
      name = true;
    } else if (cells[0] == "date") {
      // With the length and both points fixed, the substr calls below cut out day, month and year
      // at known places.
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
  // Both values lie beyond 180, so neither can stand for a real longitude here.
  if (s.residenceLongitude == 200 || s.residenceLongitude == 300) {
    throw std::runtime_error("sample chart: give the residence coordinates in org1 line 16");
  }
  return s;
}

SampleChart ComputeSampleChart(const SampleChartSource& s) {
  SampleChart chart;
  // Universal time of the chart moment; the date moves with it.
  const double clockHours = astro::SignedFromSexagesimal(s.clockTime);
  // The zone is subtracted in hours: 2.5 on the clock in zone 3 gives -0.5, which is 23:30 of the
  // day before.
  const double jd = forecast::JulianDay(s.year, s.month, s.day) + (clockHours - s.zone) / 24;
  chart.julianDay = jd;
  // Julian days begin at noon, so midnight falls on a half. For 2451545.25 this gives 2451544.5, a
  // fraction of 0.75 and 18 hours of universal time.
  const double jd0 = std::floor(jd - 0.5) + 0.5;  // 0h UT of the UT date
  const double fraction = jd - jd0;
  chart.universalTime = fraction * 24;

  // Bodies: the ephemeris at 0h UT of the UT date and of the next day, interpolated.
  const auto p0 = forecast::ComputePositionsAt(jd0, s.year);
  const auto p1 = forecast::ComputePositionsAt(jd0 + 1, s.year);
  const auto b0 = EphemerisBodies(p0);
  const auto b1 = EphemerisBodies(p1);
  for (int k = 0; k < 11; ++k) {
    // The signed motion, not the plain difference, has to be scaled: a body going from 359.5 to
    // 0.5 is at 0 after half a day, while averaging the two values would put it at 180.
    const double motion = Motion(b0[k], b1[k]);
    chart.bodies[k] = {astro::Reduce360(b0[k] + motion * fraction), motion};
  }
  // The bodies that are not in the ephemeris.
  chart.bodies[astro::kChartLilith] = {astro::LilithLongitude(jd), astro::kLilithRate};
  chart.bodies[astro::kChartSelena] = {astro::SelenaLongitude(jd), astro::kSelenaRate};
  // This longitude depends on the year and month alone, not on the day or hour.
  chart.bodies[astro::kChartProserpina] = {astro::ProserpinaLongitude(s.year, s.month),
                                           astro::kProserpinaMotion};

  // Houses as the chart program casts them: sidereal time base of the date plus
  // the universal time plus the longitude, the obliquity of the chart's year.
  chart.siderealTime0h = p0.SiderealTime0h;
  const double obliquity = astro::ChartObliquity(s.year);
  // Both arguments are in DD.MM form. The latitude goes to ComputeHouses in radians, hence the
  // division. Natal and local houses share the sidereal time and obliquity and differ by place
  // alone.
  auto cast = [&](double longitudeDms, double latitudeDms) {
    const double theta = chart::LocalSiderealAngle(chart.siderealTime0h, chart.universalTime,
                                                   astro::SignedFromSexagesimal(longitudeDms));
    houses::CuspSet cusps{};
    const auto report = houses::ComputeHouses(
        theta, astro::SignedFromSexagesimal(latitudeDms) / astro::kDegreesPerRadian, s.houseSystem,
        obliquity, houses::kChartHouseConstants, cusps);
    // A fallback would yield cusps of a system other than the one requested, so the chart is
    // refused instead of being written with them.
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

// Readers find the values by position: the name, the bodies, date, time, six natal cusps, six
// local cusps, END and the Julian day. Inserting a line would shift everything after it.
std::string FormatOrgd(const SampleChartSource& s, const SampleChart& chart) {
  std::vector<std::string> lines;
  lines.push_back(ToCp866(s.chartName));
  for (const auto& b : chart.bodies)
    lines.push_back(Degrees(b.longitude) + " " + Fixed(b.dailyMotion, 4));
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", s.day, s.month, s.year);
  lines.push_back(date);
  lines.push_back(Fixed(s.clockTime, 4));
  // Cusps are counted from 1. Six are enough, as the other six lie 180 degrees opposite.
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
