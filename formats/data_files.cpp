/*
 * Loads the text tables and the tables of 60 reals, each file being opened, read and closed before
 * the next. One real table goes into the settings runtime, the rest into the caller's ChartTexts.
 */
#include "formats/data_files.h"

#include "platform/dos_file.h"
#include "platform/real48.h"

namespace chart {
namespace {

constexpr std::size_t kLongLine = 255;

// Reads `count` lines of up to 255 characters into lines[first..first+count-1].
template <std::size_t N>
void ReadTextLines(std::string_view fileName, std::array<std::string, N>& lines, std::size_t first,
                   std::size_t count) {
  dos::TextFile f;
  dos::OpenRead(f, fileName);
  // The caller keeps first + count within N; signText starts at 1, so its element 0 is not
  // touched.
  for (std::size_t i = first; i < first + count; ++i) lines[i] = dos::ReadLineToEnd(f, kLongLine);
  dos::Close(f);
}

}  // namespace

std::array<double, 60> ReadRealTable(std::string_view fileName) {
  dos::RecordFile f;
  dos::OpenRecords(f, fileName, kRealTableBytes);
  const std::vector<std::uint8_t> record = dos::ReadRecord(f);
  dos::Close(f);
  std::array<double, 60> table{};
  // Real i starts at byte 6 * i: the last, i = 59, takes bytes 354 to 359.
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = dos::DecodeReal48(&record[6 * i]);
  return table;
}

void ReadOtherDataFiles(ChartTexts& texts, SettingsRuntime& runtime) {
  ReadTextLines("pl.txt", texts.plText, 0, 31);
  ReadTextLines("signz.txt", texts.signText, 1, 12);
  runtime.minorAngleReference = ReadRealTable("aspm.dta");
  texts.orbTable = ReadRealTable("orbm.dta");
}

}  // namespace chart
