// The numbering of the bodies. The chart file orgd.dta and the chart program hold
// 14 bodies; the forecast program adds the sidereal time and the south node, so its
// 16 slots are the file's bodies with two inserted.
#pragma once

namespace astro {

// Body k of orgd.dta and of the chart program: Pluto .. Mercury 0..7, then the
// Moon, the Sun, the node, Lilith, Selena, Proserpina.
// clang-format off
enum ChartBody : int {
  kChartPluto, kChartNeptune, kChartUranus, kChartSaturn, kChartJupiter, kChartMars,
  kChartVenus, kChartMercury, kChartMoon, kChartSun, kChartNode, kChartLilith, kChartSelena,
  kChartProserpina,
};
// clang-format on
inline constexpr int kChartBodyCount = 14;

// Slot k of the forecast program's bodies and of its NPH.DTA rows: slots 0..9 are
// the chart's bodies 0..9 (kChartPluto .. kChartSun); the sidereal time and the
// south node stand before and after the node.
enum ForecastSlot : int {
  kSlotMoon = kChartMoon,
  kSlotSun = kChartSun,
  kSlotSiderealTime,
  kSlotNode,
  kSlotSouthNode,
  kSlotLilith,
  kSlotSelena,
  kSlotProserpina,
};
inline constexpr int kForecastSlotCount = 16;

// The forecast slot of body k of orgd.dta: the file has no sidereal time (slot 10)
// and no south node (slot 12).
constexpr int ForecastSlotOfChartBody(int k) {
  if (k < kChartNode) return k;
  return k == kChartNode ? kSlotNode : k + 2;
}

}  // namespace astro
