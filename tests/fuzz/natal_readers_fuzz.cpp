// natal's readers: the first byte chooses one, the rest is its text. The parsers
// of what is typed (dates, times, months, zones, names, DD.MM) must give a value
// in the range they promise or an error; the atlas search and the reading of
// geo.dta take any text; a chart file replaced by the text feeds a return
// (natal --solar / --lunar), which must end and leave a whole set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/atlas.h"
#include "formats/birth_input.h"
#include "tests/fuzz/natal_session.h"

namespace {

void CheckDate(const natal::Parsed<natal::CivilMoment>& d) {
  if (!d.value) {
    if (d.error.empty()) fuzz::Finding("a refused date without a message");
    return;
  }
  const natal::CivilMoment& m = *d.value;
  if (m.year < 1800 || m.year > 2400 || m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31) {
    fuzz::Finding("a date out of its range was taken");
  }
}

void CheckName(const natal::Parsed<std::string>& n, std::size_t longest) {
  if (!n.value) return;
  if (n.value->empty() || n.value->size() > longest || n.value->find(',') != std::string::npos) {
    fuzz::Finding("a name the chart files cannot hold was taken");
  }
}

// A return cast from the chart in the working directory with `file` replaced.
void ReturnWith(const char* file, const std::string& text, bool solar) {
  fuzz::RunNatalWith(
      {"natal", solar ? "--solar" : "--lunar", solar ? "2020" : "03.2020", "--force"}, {},
      {{file, text}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterNatalWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 12) {
    case 0:
      CheckDate(natal::ParseDate(text, false));
      break;
    case 1:
      CheckDate(natal::ParseDate(text, true));
      break;
    case 2:
      if (const auto c = natal::ParseClock(text); c.value && (*c.value < 0 || *c.value >= 86400))
        fuzz::Finding("a clock time out of the day");
      break;
    case 3:
      CheckDate(natal::ParseMonth(text));
      break;
    case 4:
      if (const auto z = natal::ParseZone(text);
          z.value && (*z.value < -12 * 3600 || *z.value > 14 * 3600))
        fuzz::Finding("a zone out of its range");
      break;
    case 5:
      CheckName(natal::ParseName(text), 24);
      break;
    case 6: {
      const auto place = natal::ParsePlaceName(text);
      CheckName(place, 25);
      if (place.value) natal::FindAtlasPlaces(*place.value);
      natal::FindAtlasPlaces(text);
      break;
    }
    case 7:
      if (const auto v = natal::ParseDdMm(text, 90, "latitude");
          v.value && !(*v.value >= -90.6 && *v.value <= 90.6))
        fuzz::Finding("a latitude out of its range");
      break;
    case 8:
      natal::AppendGeoRecord(text, natal::ChartPlace{"NEW", 37.37, 55.45});
      natal::GeoPlaces(text);
      break;
    case 9:
      ReturnWith("orgd.dta", text, true);
      break;
    case 10:
      ReturnWith("org1.dta", text, false);
      break;
    default:
      ReturnWith("hsystem.dta", text, (data[0] & 16) != 0);
      break;
  }
  if (data[0] % 12 >= 9) fuzz::CheckNothingOutside();
  return 0;
}
