// The PointTable and the aspect table, rebuilt for every chart pass.
#include "astro/angular_relations.h"
#include "chart/chart_screen.h"

namespace chart {

void BuildPointTable(ChartState& state) {
  const CuspSet& cusps = state.currentCusps;
  for (int k = 0; k < kBodyCount; ++k) state.points[k] = state.bodies[k].longitude;
  state.points[kAscendantPoint] = cusps[1];
  state.points[kMidheavenPoint] = cusps[10];
  for (int i = 2; i <= 9; ++i) state.points[kOtherCuspsPoint + i - 2] = cusps[i];
  state.points[kOtherCuspsPoint + 8] = cusps[11];
  state.points[kOtherCuspsPoint + 9] = cusps[12];
}

void BuildAspectTable(ChartState& state) {
  state.aspects = MakeAspectTable(state.settings);
}

}  // namespace chart
