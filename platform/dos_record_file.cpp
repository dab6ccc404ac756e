// Binary files of fixed-size records.
#include "platform/data_places.h"
#include "platform/dos_file.h"
#include "platform/dos_file_internal.h"
#include "platform/runtime_error.h"

namespace dos {

using detail::OpenForReading;

void OpenRecords(RecordFile& f, std::string_view name, std::size_t recordSize) {
  // The assignment below overwrites the handle, so a stream still open must be closed first.
  if (f.handle != nullptr) Close(f);
  f = RecordFile{};
  f.name = std::string(name);
  f.recordSize = recordSize;
  if (const int error = OpenForReading(LocateForReading(name), f.handle); error != 0) {
    RunError(error, f.name);
  }
}

std::vector<std::uint8_t> ReadRecord(RecordFile& f) {
  if (f.handle == nullptr) RunError(kFileNotOpen, f.name);
  std::vector<std::uint8_t> record(f.recordSize);
  // Counting in bytes shows a partial record: with 100 bytes left of a 128-byte record, fread
  // returns 100 and the program ends.
  if (std::fread(record.data(), 1, record.size(), f.handle) != record.size()) {
    RunError(kDiskReadError, f.name);
  }
  return record;
}

void Close(RecordFile& f) {
  if (f.handle != nullptr) std::fclose(f.handle);
  // The null handle makes a second Close harmless and lets ReadRecord detect a closed file.
  f.handle = nullptr;
}

}  // namespace dos
