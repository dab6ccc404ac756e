// Titles of the report pages by forecast mode.
#pragma once

#include <string_view>

#include "platform/cp866.h"

namespace forecast {

namespace names {
inline constexpr auto kSlowTitle = dos::Cp866("МЕДЛЕННАЯ ПРОГРЕССИЯ");
inline constexpr auto kFastTitle = dos::Cp866("БЫСТРАЯ ПРОГРЕССИЯ");
inline constexpr auto kDirectTitle = dos::Cp866("ДИРЕКЦИИ");
inline constexpr auto kRealTitle = dos::Cp866("R-ДИРЕКЦИИ");
}  // namespace names

// "МЕДЛЕННАЯ ПРОГРЕССИЯ", "БЫСТРАЯ ПРОГРЕССИЯ", "ДИРЕКЦИИ", "R-ДИРЕКЦИИ" for mode 1..4.
inline std::string_view ModeTitle(int mode) {
  switch (mode) {
    case 1:
      return names::kSlowTitle;
    case 2:
      return names::kFastTitle;
    case 3:
      return names::kDirectTitle;
    default:
      return names::kRealTitle;
  }
}

}  // namespace forecast
