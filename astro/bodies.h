// The numbering of the bodies. The chart file orgd.dta and the chart program hold
// 14 bodies; the forecast program adds the sidereal time and the south node, so its
// 16 slots are the file's bodies with two inserted.
#pragma once

namespace astro {

// Body k of orgd.dta and of the chart program.
enum ChartBody : int {
  kChartPluto = 0,
  kChartNeptune = 1,
  kChartUranus = 2,
  kChartSaturn = 3,
  kChartJupiter = 4,
  kChartMars = 5,
  kChartVenus = 6,
  kChartMercury = 7,
  kChartMoon = 8,
  kChartSun = 9,
  kChartNode = 10,
  kChartLilith = 11,
  kChartSelena = 12,
  kChartProserpina = 13,
};
inline constexpr int kChartBodyCount = 14;

// Slot k of the forecast program's bodies and of its NPH.DTA rows.
enum ForecastSlot : int {
  kSlotPluto = 0,
  kSlotNeptune = 1,
  kSlotUranus = 2,
  kSlotSaturn = 3,
  kSlotJupiter = 4,
  kSlotMars = 5,
  kSlotVenus = 6,
  kSlotMercury = 7,
  kSlotMoon = 8,
  kSlotSun = 9,
  kSlotSiderealTime = 10,
  kSlotNode = 11,
  kSlotSouthNode = 12,
  kSlotLilith = 13,
  kSlotSelena = 14,
  kSlotProserpina = 15,
};
inline constexpr int kForecastSlotCount = 16;

// The forecast slot of body k of orgd.dta: the file has no sidereal time (slot 10)
// and no south node (slot 12).
constexpr int ForecastSlotOfChartBody(int k) {
  if (k < kChartNode) return k;
  return k == kChartNode ? kSlotNode : k + 2;
}

}  // namespace astro
