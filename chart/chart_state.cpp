/*
 * Prepares what the screen shows for a chart: the printable house system name, the opening view
 * and the wheel frame.
 */
#include "chart/chart_state.h"

#include <iterator>
#include <string_view>

#include "messages/chart.h"

namespace chart {

std::string HouseSystemName(int houseSystem) {
  constexpr std::string_view kNames[] = {kKoch, kPlacidus, kEqualFromAsc, kEqualFromMc};
  constexpr int kCount = static_cast<int>(std::size(kNames));
  // Systems count from 1, so 1 reads kNames[0] and 4 reads kNames[3]; 0 and 5 give an empty name.
  if (houseSystem < 1 || houseSystem > kCount) return {};
  return std::string(kNames[houseSystem - 1]);
}

void BeginChartView(ChartState& state) {
  state.view.houseSystemName = HouseSystemName(state.chart.houseSystem);
  state.view.typedPlace = state.chart.residencePlace;
  state.view.currentCusps = state.chart.natalCusps;
}

WheelFrame MakeWheelFrame(const ChartState& state) {
  return MakeWheelFrame(state.view.centreX, state.view.centreY, state.settings.wheelDirection,
                        state.view.currentCusps);
}

}  // namespace chart
