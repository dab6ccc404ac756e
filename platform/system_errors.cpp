/*
 * Turns errno values into reason texts by a table lookup, and keeps one process-wide note from the
 * step that sets it until the report takes it.
 */
#include "platform/system_errors.h"

#include <cerrno>

#include "messages/files.h"
#include "platform/value_table.h"

namespace dos {

std::string SystemErrorText(int error) {
  constexpr Mapping<int, std::string_view> kReasons[] = {
      {ENOENT, reason::kNoEntry},
      {EACCES, reason::kNoAccess},
      {EPERM, reason::kNoAccess},
      {ENOSPC, reason::kNoSpace},
      {EDQUOT, reason::kQuota},
      {EROFS, reason::kReadOnly},
      {EIO, reason::kDiskError},
      {EFBIG, reason::kTooLarge},
      {ENAMETOOLONG, reason::kNameTooLong},
      {ENOTDIR, reason::kNotDirectory},
      {EISDIR, reason::kIsDirectory},
      {EEXIST, reason::kExists},
      {ENOTEMPTY, reason::kNotEmpty},
      {ELOOP, reason::kTooManyLinks},
      {EMFILE, reason::kTooManyFiles},
      {ENFILE, reason::kTooManyFiles},
      {ENOMEM, reason::kNoMemory},
      {EBUSY, reason::kBusy},
      {ETXTBSY, reason::kBusy},
      {EXDEV, reason::kCrossDevice},
      {EINTR, reason::kInterrupted},
      {EWOULDBLOCK, reason::kWouldBlock},
      {EINVAL, reason::kInvalid},
  };
  // The empty fallback marks an error without a pair, so a text in the table must not itself be
  // empty.
  const std::string_view text = MappedValue(kReasons, error, {});
  if (!text.empty()) return std::string(text);
  // No separator is added: error 9999 gives kOther directly followed by "9999".
  return std::string(reason::kOther) + std::to_string(error);
}

namespace {

std::string& Note() {
  static auto* note = new std::string;  // never destroyed: read by the report at exit
  return *note;
}

}  // namespace

// Copies the text over a note not yet taken; only the latest survives.
void SetRunErrorNote(std::string_view cp866) {
  Note() = cp866;
}

// Swapping with an empty string also clears the note, so a second call returns empty.
std::string TakeRunErrorNote() {
  std::string note;
  note.swap(Note());
  return note;
}

}  // namespace dos
