// The forecast program's comma-field reader over any file: text fields, number
// fields and their 16-bit rounding, in the order the input's own bytes choose,
// until the file ends (run-time error 62). Each field must move the reader on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/field_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::ResetWorkDirectory({{"FIELDS.DTA", bytes}});
  fuzz::RunSession([&] {
    dos::TextFile f;
    dos::OpenRead(f, "FIELDS.DTA");
    for (std::size_t field = 0; !forecast::AtEnd(f); ++field) {
      const std::size_t before = f.pos;
      if (field > size) fuzz::Finding("more fields than bytes");
      const unsigned char choice = before < size ? data[before] : 0;
      if (choice % 3 == 0) {
        if (forecast::ReadTextField(f).size() > forecast::kMaxFieldLength) {
          fuzz::Finding("a text field longer than 255 characters");
        }
      } else {
        const double value = forecast::ReadNumberField(f);
        if (choice % 3 == 2) forecast::RoundToInteger(value, "FIELDS.DTA");
      }
      if (f.pos <= before) fuzz::Finding("a field read nothing");
    }
    // One more field past the end is run-time error 62.
    forecast::ReadTextField(f);
    fuzz::Finding("a field read at the end of the file");
  });
  fuzz::CheckNothingOutside();
  return 0;
}
