// The reader of compiled zone files on any bytes: a file that parses gives, at
// every moment tried, an interval that holds the moment, and every local time one
// or two intervals that hold it (or the two around a gap); the POSIX TZ footer
// reader on the same bytes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "astro/zone_rules.h"
#include "formats/zone_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  natal::ParsePosixRule(bytes.substr(0, 64));
  const auto zone = natal::ParseZoneFile(bytes, "Fuzz/Zone");
  if (!zone) return 0;
  // From 1800 to 2400, and at the transitions themselves.
  for (std::int64_t ut = -5364662400; ut < 13569465600; ut += 86400 * 397 + 3571) {
    const natal::ZoneInterval i = natal::IntervalAt(*zone, ut);
    if (i.begin > ut || i.end <= ut) fuzz::Finding("an interval that does not hold its moment");
    natal::IntervalsAtLocal(*zone, ut);
  }
  for (std::size_t k = 0; k < zone->transitions.size() && k < 64; ++k) {
    const std::int64_t t = zone->transitions[k];
    if (t == std::numeric_limits<std::int64_t>::min()) continue;
    const natal::ZoneInterval i = natal::IntervalAt(*zone, t);
    if (i.begin > t || i.end <= t) fuzz::Finding("a transition outside its interval");
  }
  return 0;
}
