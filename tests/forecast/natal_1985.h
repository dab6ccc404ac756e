// A natal chart for the forecast tests and benchmarks: born 21 March 1985 at 12:30
// local time in zone 3, living at 55.75° N, with the bodies and cusps 1..6 given
// (cusps 7..12 opposite them).
#pragma once

#include <array>

#include "astro/calendar.h"
#include "formats/input_files.h"

namespace forecast_test {

inline forecast::NatalChart NatalBornIn1985(const std::array<double, 16>& bodies,
                                            const std::array<float, 16>& motions,
                                            const std::array<float, 7>& cusps) {
  forecast::NatalChart natal;
  natal.day = 21;
  natal.month = 3;
  natal.year = 1985;
  natal.localTime = 12.5f;
  natal.timeZone = 3;
  natal.residenceLatitude = 55.75f;
  natal.birthJulianDay = forecast::JulianDay(1985, 3, 21) + 9.5 / 24;
  natal.bodyLongitude = bodies;
  natal.bodyMotion = motions;
  for (std::size_t i = 1; i <= 6; ++i) {
    natal.natalCusp[i] = cusps[i];
    natal.natalCusp[i + 6] = cusps[i] + 180.0f > 360.0f ? cusps[i] - 180.0f : cusps[i] + 180.0f;
  }
  natal.localCusp = natal.natalCusp;
  return natal;
}

}  // namespace forecast_test
