/*
 * Formats a cast chart as the five files of a chart set and puts them into a directory.
 * FormatChartSet builds the texts in memory, ExistingFiles tells which of them are already there,
 * and WriteFileSet stores them through temporary files. The last two both find their targets
 * through EntryName, so they agree on a file whose name differs only in case. Most lines carry no
 * label, so their order is the format.
 */
#include "natal/chart_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "forecast/input_files.h"
#include "platform/cp866.h"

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
  const std::string text = Fixed(value, 4);
  // The text is compared, not the number, because it is the rounding that reaches 360: 359.99996
  // prints as "360.0000".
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

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The entry of `dir` spelled like `name` but for case, or `name` itself.
std::string EntryName(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // If the directory cannot be opened, the loop has no entries and `name` comes back as given.
  // Where several entries differ only in case, the first one listed wins.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string found = entry.path().filename().string();
    if (Lower(found) == Lower(name)) return found;
  }
  return name;
}

}  // namespace

std::string FormatOrg1(const CastRequest& r, const CastChart& c) {
  // With the residence at the birth place r.residence is not used: the birth place's name and
  // coordinates fill the residence lines.
  const ChartPlace& residence = r.residenceIsBirthPlace ? r.birth : r.residence;
  std::string comment;
  switch (r.kind) {
    case ReturnKind::kNone:
      comment = dos::Utf8ToCp866("натальная карта");
      break;
    case ReturnKind::kSolar:
      comment = dos::Utf8ToCp866("солярный гороскоп");
      break;
    case ReturnKind::kLunar:
      comment = dos::Utf8ToCp866("лунарный гороскоп");
      break;
  }
  std::string t;
  t += Line(r.chartName + "," + comment);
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
  // In this line a fixed marker takes the place of the longitude when the residence is the birth
  // place; the latitude after it is written either way.
  t += Line(r.residenceIsBirthPlace ? Fixed(forecast::kResidenceAtBirthPlace, 0)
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
      t += Line("solar");
      break;
    case ReturnKind::kLunar:
      t += Line("lunar");
      break;
  }
  for (const BodyPosition& b : c.bodies) {
    t += Line(Degrees(b.longitude) + " " + Fixed(b.dailyMotion, 4));
  }
  t += Line(DateText(c.clock));
  t += Line(ClockText(c.clock.secondsOfDay));
  // Six cusps are enough, since each of the others lies 180 degrees from one of them.
  for (int i = 1; i <= 6; ++i) t += Line(Degrees(c.natalCusps[i]));
  // These six lines appear only for a separate residence, so the file's length varies and "END"
  // closes the cusps in both cases.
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

// Returns the names as the directory spells them, which may differ in case from those in `files`.
std::vector<std::string> ExistingFiles(const fs::path& dir, const std::vector<FileText>& files) {
  std::vector<std::string> existing;
  for (const FileText& f : files) {
    const std::string name = EntryName(dir, f.name);
    std::error_code ec;
    if (fs::exists(dir / name, ec)) existing.push_back(name);
  }
  return existing;
}

// Works in two passes: first every text goes to a temporary file, then the files are renamed over
// their targets. A failure in the first pass leaves all the old files as they were. A failed
// rename stops the second pass: the targets before it are already new, that one and the later ones
// stay old.
bool WriteFileSet(const fs::path& dir, const std::vector<FileText>& files, std::string& error) {
  struct Pending {
    fs::path temp, target;
  };
  std::vector<Pending> pending;
  auto removeTemps = [&] {
    std::error_code ec;
    for (const Pending& p : pending) fs::remove(p.temp, ec);
  };
  for (const FileText& f : files) {
    const fs::path target = dir / EntryName(dir, f.name);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
      error = target.string() + " is a directory";
      removeTemps();
      return false;
    }
    // The temporary file lies in the target's own directory, because a rename cannot cross file
    // systems.
    const fs::path temp = dir / (f.name + ".new-chart");
    // Listed before it is opened, so that removeTemps also deletes a half-written file.
    pending.push_back({temp, target});
    // Written and flushed to the disk before any file of the set is replaced.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    std::size_t done = 0;
    while (written && done < f.bytes.size()) {
      const ssize_t n = ::write(fd, f.bytes.data() + done, f.bytes.size() - done);
      // One write may take only part of the bytes, so the loop goes on from `done`. A result of 0
      // counts as failure and cannot keep it running for ever.
      written = n > 0;
      if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // close stands before `written` in the condition so that the descriptor is closed even after a
    // failed write; an error from close fails the file too.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    if (!written) {
      error = "cannot write " + temp.string();
      removeTemps();
      return false;
    }
  }
  for (std::size_t i = 0; i < pending.size(); ++i) {
    std::error_code ec;
    fs::rename(pending[i].temp, pending[i].target, ec);
    if (ec) {
      // The message is built before the clean-up, which reuses `ec` and would overwrite the
      // reason.
      error = "cannot replace " + pending[i].target.string() + ": " + ec.message();
      // Starts at the failed entry, as the temporary files before it have already become targets.
      for (std::size_t j = i; j < pending.size(); ++j) fs::remove(pending[j].temp, ec);
      return false;
    }
  }
  return true;
}

}  // namespace natal
