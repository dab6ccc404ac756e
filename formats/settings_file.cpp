/*
 * Moves the chart settings between ChartSettings and a plain text file of unlabelled numbers.
 * Loading takes one value after another and lets the array sizes decide how many, so the order of
 * the reads in LoadSettings is the file format. Both ways of saving get their text from
 * SettingsLines, which must keep that same order: a field added or moved on one side has to be
 * added or moved on the other.
 */
#include "formats/settings_file.h"

#include <cstdio>
#include <string>

#include "platform/dos_file.h"

namespace chart {
namespace {

template <std::size_t N>
void ReadIntegers(dos::TextFile& f, std::array<int, N>& values) {
  for (int& v : values) v = static_cast<int>(dos::ReadIntegerToEnd(f));
}

template <std::size_t N>
void ReadReals(dos::TextFile& f, std::array<double, N>& values) {
  for (double& v : values) v = dos::ReadNumberToEnd(f);
}

// The width is a minimum: Integer(5, 2) gives " 5", while Integer(123, 2) gives all of "123".
std::string Integer(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

// Appends a field; a number that fills its width gets one blank before it, so
// that it can never run into the number before it and be read back as one.
void Append(std::string& line, const std::string& field) {
  // At width 2, the flags 5 and 12 become " 5 12"; without the added blank they would read back as
  // 512.
  if (!line.empty() && !field.empty() && field.front() != ' ') line += ' ';
  line += field;
}

template <std::size_t N>
std::string FixedLine(const std::array<double, N>& values, int width, int decimals) {
  std::string line;
  for (double v : values) Append(line, FixedText(v, width, decimals));
  return line;
}

}  // namespace

std::string FixedText(double value, int width, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

void LoadSettings(ChartSettings& settings, std::string_view fileName) {
  dos::TextFile f;
  dos::OpenRead(f, fileName);
  ReadIntegers(f, settings.showFlag);
  ReadReals(f, settings.objectOrb);
  ReadReals(f, settings.majorAngle);
  ReadReals(f, settings.minorAngle);
  ReadReals(f, settings.aspectOrb);
  settings.commonMinorOrb = dos::ReadNumberToEnd(f);
  settings.majorOn = static_cast<int>(dos::ReadIntegerToEnd(f));
  settings.wheelDirection = static_cast<int>(dos::ReadIntegerToEnd(f));
  dos::Close(f);
}

std::array<std::string, 6> SettingsLines(const ChartSettings& settings) {
  std::string flags;
  for (int v : settings.showFlag) Append(flags, Integer(v, 2));
  // The values 1.5, 1 and -1 make the line "  1.5 1 -1".
  std::string last = FixedText(settings.commonMinorOrb, 5, 1);
  Append(last, Integer(settings.majorOn, 2));
  Append(last, Integer(settings.wheelDirection, 3));
  // The decimals chosen here limit what survives a save: a major angle is rounded to a whole
  // number, a minor angle to three decimals.
  return {flags,
          FixedLine(settings.objectOrb, 5, 1),
          FixedLine(settings.majorAngle, 5, 0),
          FixedLine(settings.minorAngle, 9, 3),
          FixedLine(settings.aspectOrb, 5, 1),
          last};
}

void SaveSettings(const ChartSettings& settings, std::string_view fileName) {
  dos::TextFile f;
  dos::OpenWriteSafely(f, fileName);
  for (const std::string& line : SettingsLines(settings)) dos::WriteLine(f, line);
  dos::Close(f);
}

int TrySaveSettings(const ChartSettings& settings, std::string_view fileName) {
  std::string text;
  for (const std::string& line : SettingsLines(settings)) text += line + "\r\n";
  return dos::TryReplaceFile(fileName, text);
}

void InitSettingsRuntime(const ChartSettings& settings, SettingsRuntime& runtime) {
  runtime.minorOn = 0;
  // The copy comes first, as it would otherwise overwrite entries 1 and 5; settings.majorAngle
  // itself keeps its values.
  runtime.majorAngleReference = settings.majorAngle;
  runtime.majorAngleReference[1] = 30;
  runtime.majorAngleReference[5] = -150;
}

}  // namespace chart
