#include "platform/system_errors.h"

#include <cerrno>

#include "messages/files.h"

namespace dos {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return std::string(reason::kNoEntry);
    case EACCES:
    case EPERM:
      return std::string(reason::kNoAccess);
    case ENOSPC:
      return std::string(reason::kNoSpace);
    case EDQUOT:
      return std::string(reason::kQuota);
    case EROFS:
      return std::string(reason::kReadOnly);
    case EIO:
      return std::string(reason::kDiskError);
    case EFBIG:
      return std::string(reason::kTooLarge);
    case ENAMETOOLONG:
      return std::string(reason::kNameTooLong);
    case ENOTDIR:
      return std::string(reason::kNotDirectory);
    case EISDIR:
      return std::string(reason::kIsDirectory);
    case EEXIST:
      return std::string(reason::kExists);
    case ENOTEMPTY:
      return std::string(reason::kNotEmpty);
    case ELOOP:
      return std::string(reason::kTooManyLinks);
    case EMFILE:
    case ENFILE:
      return std::string(reason::kTooManyFiles);
    case ENOMEM:
      return std::string(reason::kNoMemory);
    case EBUSY:
    case ETXTBSY:
      return std::string(reason::kBusy);
    case EXDEV:
      return std::string(reason::kCrossDevice);
    case EINTR:
      return std::string(reason::kInterrupted);
    case EWOULDBLOCK:
      return std::string(reason::kWouldBlock);
    case EINVAL:
      return std::string(reason::kInvalid);
    default:
      return std::string(reason::kOther) + std::to_string(error);
  }
}

namespace {

std::string& Note() {
  static auto* note = new std::string;  // never destroyed: read by the report at exit
  return *note;
}

}  // namespace

void SetRunErrorNote(std::string_view cp866) {
  Note() = cp866;
}

std::string TakeRunErrorNote() {
  std::string note;
  note.swap(Note());
  return note;
}

}  // namespace dos
