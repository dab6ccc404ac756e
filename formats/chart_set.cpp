#include "formats/chart_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "formats/chart_layout.h"
#include "messages/natal.h"
#include "platform/cp866.h"
#include "platform/dos_file.h"

namespace natal {

namespace fs = std::filesystem;

namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value + 0.0);
  return text;
}

// A longitude with 4 decimals that never reads 360.
std::string Degrees(double value) {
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

// A text of the messages (CP866) in the UTF-8 of the error.
std::string Utf8(std::string_view cp866) {
  return dos::Cp866ToUtf8(cp866);
}

// The entry of `dir` spelled like `name` but for case, or `name` itself.
std::string EntryName(const fs::path& dir, const std::string& name) {
  return fs::path(dos::ResolvePathIn(dir.string(), name)).filename().string();
}

}  // namespace

std::string FormatOrg1(const CastRequest& r, const CastChart& c) {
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
  for (int i = 1; i <= 6; ++i) t += Line(Degrees(c.natalCusps[i]));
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

std::vector<std::string> ExistingFiles(const fs::path& dir, const std::vector<FileText>& files) {
  std::vector<std::string> existing;
  for (const FileText& f : files) {
    const std::string name = EntryName(dir, f.name);
    std::error_code ec;
    if (fs::exists(dir / name, ec)) existing.push_back(name);
  }
  return existing;
}

namespace {

// The reason of a failed file step, in the words of the program's messages.
std::string Reason(int error) {
  switch (error) {
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
      return Utf8(files::kDirectoryInTheWay);
    case EACCES:
    case EPERM:
      return Utf8(files::kNoAccess);
    case ENOSPC:
      return Utf8(files::kDiskFull);
    case EROFS:
      return Utf8(files::kReadOnly);
    case EIO:
      return Utf8(files::kDiskError);
    default:
      return std::strerror(error);
  }
}

bool WriteWhole(const fs::path& path, const std::string& bytes, int& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = errno;
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileSet(const fs::path& dir, const std::vector<FileText>& files, std::string& error) {
  // Everything in progress lives in a fresh hidden directory of the chart
  // directory (the same disk, so that every move is a rename): the new texts, and
  // the old files moved aside while the new ones take their names.
  std::string pattern = (dir / ".natal-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = Utf8(files::kCannotWriteSet) + dir.string() + ": " + Reason(errno);
    return false;
  }
  const fs::path work = pattern;
  auto dropWork = [&work] {
    std::error_code ec;
    fs::remove_all(work, ec);
  };

  struct Pending {
    fs::path temp, aside, target;
    bool hadOld = false;  // the old file is in `aside`
  };
  std::vector<Pending> pending;
  for (const FileText& f : files) {
    const fs::path temp = work / ("new." + f.name);
    int errorCode = 0;
    // Written and flushed to the disk before any file of the set is replaced.
    if (!WriteWhole(temp, f.bytes, errorCode)) {
      error = Utf8(kCannotWrite) + f.name + Utf8(kInto) + dir.string() + ": " + Reason(errorCode);
      dropWork();
      return false;
    }
    pending.push_back({temp, work / ("old." + f.name), dir / EntryName(dir, f.name), false});
  }
  SyncDirectory(work);

  // One file after the other: the old one aside, the new one in its place. A file
  // that cannot be put in place brings back every old file and removes the new ones.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Pending& p = pending[i];
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(p.target, ec);
    ec.clear();  // a name not taken yet is no failure
    // Only a file (or a link) is moved aside: anything else at the name, a
    // directory say, stays, and the new file cannot take its place.
    if (fs::is_regular_file(status) || fs::is_symlink(status)) {
      fs::rename(p.target, p.aside, ec);
      if (!ec) p.hadOld = true;
    }
    if (!ec) fs::rename(p.temp, p.target, ec);
    if (!ec) continue;

    error = Utf8(files::kCannotPlace) + p.target.string() + ": " + Reason(ec.value()) +
            Utf8(files::kSetUnchanged);
    bool restored = true;
    for (std::size_t j = i + 1; j-- > 0;) {
      const Pending& back = pending[j];
      std::error_code undo;
      if (back.hadOld) {
        fs::rename(back.aside, back.target, undo);
      } else if (j < i) {
        fs::remove(back.target, undo);
      }
      restored = restored && !undo;
    }
    if (restored) {
      dropWork();
    } else {
      error = Utf8(files::kCannotPlace) + p.target.string() + Utf8(files::kCannotRestore) +
              work.string();
    }
    SyncDirectory(dir);
    return false;
  }
  SyncDirectory(dir);
  dropWork();
  return true;
}

}  // namespace natal
