// Built-in tables and constants of the forecast program, fixed for the whole run.
#pragma once

#include <array>
#include <string_view>

#include "astro/event_search.h"  // AspectAngles
#include "astro/bodies.h"
#include "astro/calendar.h"  // MonthLengths, DaysBeforeMonth, kPi, kRho
#include "messages/forecast.h"

namespace forecast {

constexpr int kBodySlotCount = astro::kForecastSlotCount;

// Body slot 0..15 (CP866). Slot 10 is the sidereal time, slot 12 the south node.
inline constexpr std::array<std::string_view, kBodySlotCount> BodyNames = {
    names::kPluto,     names::kNeptune, names::kUranus, names::kSaturn,
    names::kJupiter,   names::kMars,    names::kVenus,  names::kMercury,
    names::kMoon,      names::kSun,     "ST",           names::kNode,
    names::kSouthNode, names::kLilith,  names::kSelena, names::kProserpina,
};

// Sign 1..12 (entry 0 unused).
inline constexpr std::array<std::string_view, 13> SignNames = {
    "",
    names::kAries,
    names::kTaurus,
    names::kGemini,
    names::kCancer,
    names::kLeo,
    names::kVirgo,
    names::kLibra,
    names::kScorpio,
    names::kSagittarius,
    names::kCapricorn,
    names::kAquarius,
    names::kPisces,
};

}  // namespace forecast
