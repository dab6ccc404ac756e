/*
 * Reads the program's input files into its tables and charts. Fields are consumed one after
 * another in a fixed order, so a read whose value is dropped is still needed to reach the next
 * field. LoadNatalChart joins ORG1.DTA, which gives places and time zone, with ORGD.DTA, which
 * gives bodies, cusps and birth moment, and converts the sexagesimal numbers once both files are
 * closed.
 */
#include "forecast/input_files.h"

#include <cmath>

#include "astro/sexagesimal.h"
#include "forecast/date_text.h"
#include "forecast/field_reader.h"
#include "forecast/tables.h"

namespace forecast {
namespace {

// Body slots of the ORGD.DTA body lines, in file order.
constexpr std::array<int, 14> kFileBodySlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15};

// Cusp i + 6 is cusp i + 180, reduced when above 360 (exactly 360 stays).
void SetCuspPair(std::array<float, 13>& cusps, int i, float value) {
  cusps[static_cast<std::size_t>(i)] = value;
  float opposite = value + 180.0f;
  if (opposite > 360.0f) opposite -= 360.0f;
  cusps[static_cast<std::size_t>(i) + 6] = opposite;
}

float ReadSingle(dos::TextFile& f) {
  return static_cast<float>(ReadNumberField(f));
}

// The fields of ORG1.DTA this program uses (numbers in single precision).
struct PersonFields {
  float zone = 0;
  float birthLongitude = 0, birthLatitude = 0;
  float secondLongitude = 0, secondLatitude = 0;
  float residenceLongitude = 0, residenceLatitude = 0;
};

// Begins at field 2: LoadNatalChart has already taken the first one while testing for an empty
// file.
PersonFields ReadPersonFields(dos::TextFile& f) {
  PersonFields p;
  ReadTextField(f);  // 2: the rest of line 1
  ReadNumberField(f);
  ReadTextField(f);  // 4: birth place
  p.zone = static_cast<float>(RoundToInteger(ReadNumberField(f), f.name));
  p.birthLongitude = ReadSingle(f);
  p.birthLatitude = ReadSingle(f);
  ReadTextField(f);
  ReadNumberField(f);
  ReadTextField(f);
  RoundToInteger(ReadNumberField(f), f.name);
  p.secondLongitude = ReadSingle(f);
  p.secondLatitude = ReadSingle(f);
  ReadTextField(f);  // 14: residence place
  RoundToInteger(ReadNumberField(f), f.name);
  ReadTextField(f);
  p.residenceLongitude = ReadSingle(f);
  p.residenceLatitude = ReadSingle(f);
  return p;
}

std::string ReadChartFile(dos::TextFile& f, NatalChart& chart) {
  chart.chartName = ReadTextField(f);
  // Slots 10 and 12 have no line in the file and are not set here.
  for (const int slot : kFileBodySlots) {
    chart.bodyLongitude[static_cast<std::size_t>(slot)] = ReadNumberField(f);
    chart.bodyMotion[static_cast<std::size_t>(slot)] = ReadSingle(f);
  }
  std::string dateLine = ReadTextField(f);
  chart.localTime = ReadSingle(f);  // still H.MMSS here
  for (int i = 1; i <= 6; ++i) SetCuspPair(chart.natalCusp, i, ReadSingle(f));
  // Copied first, so a file without a local set uses the natal cusps for both.
  chart.localCusp = chart.natalCusp;
  // Read as text because it is either END or the first cusp of the local set, whose number is then
  // taken from the text.
  const std::string line24 = ReadTextField(f);
  if (line24 != "END") {
    SetCuspPair(chart.localCusp, 1, static_cast<float>(LeadingNumber(line24)));
    for (int i = 2; i <= 6; ++i) SetCuspPair(chart.localCusp, i, ReadSingle(f));
    ReadTextField(f);  // end line of the local set, not examined
  }
  chart.birthJulianDay = ReadNumberField(f);
  return dateLine;
}

}  // namespace

void LoadNphTable(NphTable& table) {
  dos::TextFile f;
  dos::OpenRead(f, "NPH.DTA");
  bool ended = false;
  for (std::size_t row = 0; row < 16 && !ended; ++row) {
    for (std::size_t column = 0; column < 16; ++column) {
      // A short file ends the load and leaves the remaining cells as they were: 40 numbers fill
      // rows 0 and 1 and columns 0 to 7 of row 2.
      if (AtEnd(f)) {
        ended = true;
        break;
      }
      table[row][column] = RoundToInteger(ReadNumberField(f), f.name);
    }
    if (row == 13 && !ended) {
      // These two cells override the file, provided row 13 was read in full.
      table[13][8] = 1;
      table[13][13] = 8;
    }
  }
  dos::Close(f);
}

bool LoadNatalChart(NatalChart& chart) {
  dos::TextFile org1;
  dos::TextFile orgd;
  dos::OpenRead(org1, "ORG1.DTA");
  dos::OpenRead(orgd, "ORGD.DTA");
  bool present = !AtEnd(org1);
  // A file holding a single empty field counts as empty too; chart is then left as it was.
  if (present) present = !(ReadTextField(org1).empty() && AtEnd(org1));
  if (!present) {
    dos::Close(org1);
    dos::Close(orgd);
    return false;
  }
  const PersonFields person = ReadPersonFields(org1);
  NatalChart read;
  const std::string dateLine = ReadChartFile(orgd, read);
  dos::Close(org1);
  dos::Close(orgd);

  const CalendarDate date = ConvertDateText(dateLine);
  read.day = date.day;
  read.month = date.month;
  read.year = date.year;
  read.localTime = astro::SingleFromSexagesimal(read.localTime);
  read.timeZone = static_cast<int>(person.zone);
  // Sexagesimal degrees become hours: 37.3 stands for 37°30', so 37.5 / 15 = 2.5.
  read.birthLongitude = astro::SingleFromSexagesimal(person.birthLongitude) / 15.0f;
  read.birthLatitude = astro::SingleFromSexagesimal(person.birthLatitude);
  // 200 and 300 are codes, compared before any conversion: 200 takes the birth place, 300 the
  // second place of ORG1.DTA.
  if (person.residenceLongitude == 200.0f) {
    read.residenceLongitude = read.birthLongitude;
    read.residenceLatitude = read.birthLatitude;
  } else if (person.residenceLongitude == 300.0f) {
    read.residenceLongitude = astro::SingleFromSexagesimal(person.secondLongitude) / 15.0f;
    read.residenceLatitude = astro::SingleFromSexagesimal(person.secondLatitude);
  } else {
    read.residenceLongitude = astro::SingleFromSexagesimal(person.residenceLongitude) / 15.0f;
    read.residenceLatitude = astro::SingleFromSexagesimal(person.residenceLatitude);
  }
  chart = read;
  return true;
}

int ReadHouseSystem() {
  dos::TextFile f;
  dos::OpenRead(f, "HSYSTEM.DTA");
  // The range of the code is left to the caller to check.
  const int code = RoundToInteger(ReadNumberField(f), f.name);
  dos::Close(f);
  return code;
}

}  // namespace forecast
