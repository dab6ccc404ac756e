// Built-in tables and constants of the forecast program, fixed for the whole run.
#pragma once

#include <array>
#include <string_view>

#include "astro/bodies.h"
#include "forecast/calendar.h"  // MonthLengths, DaysBeforeMonth, kPi, kRho
#include "platform/cp866.h"

namespace forecast {

namespace names {
inline constexpr auto kPluto = dos::Cp866("ПЛУТОН");
inline constexpr auto kNeptune = dos::Cp866("НЕПТУН");
inline constexpr auto kUranus = dos::Cp866("УРАН");
inline constexpr auto kSaturn = dos::Cp866("САТУРН");
inline constexpr auto kJupiter = dos::Cp866("ЮПИТЕР");
inline constexpr auto kMars = dos::Cp866("МАРС");
inline constexpr auto kVenus = dos::Cp866("ВЕНЕРА");
inline constexpr auto kMercury = dos::Cp866("МЕРКУРИЙ");
inline constexpr auto kMoon = dos::Cp866("ЛУНА");
inline constexpr auto kSun = dos::Cp866("СОЛНЦЕ");
inline constexpr auto kNode = dos::Cp866("УЗЕЛ");
inline constexpr auto kSouthNode = dos::Cp866("Ю.УЗЕЛ");
inline constexpr auto kLilith = dos::Cp866("ЛИЛИТ");
inline constexpr auto kSelena = dos::Cp866("СЕЛЕНА");
inline constexpr auto kProserpina = dos::Cp866("ПРОЗЕРПИНА");

inline constexpr auto kAries = dos::Cp866("ОВЕН");
inline constexpr auto kTaurus = dos::Cp866("ТЕЛЕЦ");
inline constexpr auto kGemini = dos::Cp866("БЛИЗНЕЦЫ");
inline constexpr auto kCancer = dos::Cp866("РАК");
inline constexpr auto kLeo = dos::Cp866("ЛЕВ");
inline constexpr auto kVirgo = dos::Cp866("ДЕВА");
inline constexpr auto kLibra = dos::Cp866("ВЕСЫ");
inline constexpr auto kScorpio = dos::Cp866("СКОРПИОН");
inline constexpr auto kSagittarius = dos::Cp866("СТРЕЛЕЦ");
inline constexpr auto kCapricorn = dos::Cp866("КОЗЕРОГ");
inline constexpr auto kAquarius = dos::Cp866("ВОДОЛЕЙ");
inline constexpr auto kPisces = dos::Cp866("РЫБЫ");
}  // namespace names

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

// Aspect angles in degrees, index 0..10 (0..6 are the ones the report dates).
inline constexpr std::array<float, 11> AspectAngles = {0.0f,   30.0f, 60.0f, 90.0f,  120.0f, 150.0f,
                                                       180.0f, 72.0f, 45.0f, 135.0f, 144.0f};

}  // namespace forecast
