/*
 * Works on the text of geo.dta held in memory: it is split into lines, the lines are gathered into
 * places, and places are matched by name. Appending works on the raw text instead, so existing
 * records keep their bytes, and leaves the record's layout to chart::GeoRecord.
 */
#include "formats/geo_places.h"

#include <cstdlib>

#include "formats/birth_input.h"
#include "formats/geo_file.h"

namespace natal {

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x1A') break;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<ChartPlace> GeoPlaces(const std::string& geoText) {
  std::vector<ChartPlace> places;
  const auto lines = TextLines(geoText);
  std::size_t i = 0;
  while (i < lines.size()) {
    ChartPlace p;
    p.name = lines[i++];
    // Three free-format numbers, over as many lines as they take.
    double numbers[3] = {};
    int count = 0;
    while (count < 3 && i < lines.size()) {
      const char* s = lines[i++].c_str();
      char* end = nullptr;
      while (count < 3) {
        const double v = std::strtod(s, &end);
        // No further number on this line: its rest is dropped and the next line is tried. With
        // "37.37 55.45" and then "38", the first line gives two numbers and the second the third,
        // which is read only to reach the next name.
        if (end == s) break;
        numbers[count++] = v;
        s = end;
      }
    }
    // A last record with fewer than three numbers is left out.
    if (count < 3) break;
    p.longitude = numbers[0];
    p.latitude = numbers[1];
    places.push_back(p);
  }
  return places;
}

std::vector<ChartPlace> MatchGeoPlaces(const std::vector<ChartPlace>& places,
                                       const std::string& name) {
  std::vector<ChartPlace> exact, folded;
  const std::string key = FoldName(name);
  for (const ChartPlace& p : places) {
    if (p.name == name)
      exact.push_back(p);
    else if (FoldName(p.name) == key)
      folded.push_back(p);
  }
  exact.insert(exact.end(), folded.begin(), folded.end());
  return exact;
}

std::string AppendGeoRecord(std::string geoText, const ChartPlace& place) {
  // Readers stop at the mark, so a record added behind it would not be found.
  if (const auto mark = geoText.find('\x1A'); mark != std::string::npos) geoText.resize(mark);
  if (!geoText.empty() && geoText.back() != '\n') geoText += "\r\n";
  return geoText + chart::GeoRecord(place.name, {place.longitude, place.latitude});
}

}  // namespace natal
