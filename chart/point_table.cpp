// The PointTable and the aspect table, rebuilt for every chart pass.
#include "astro/angular_relations.h"
#include "chart/chart_screen.h"

namespace chart {

void BuildPointTable(ChartState& state) {
  const CuspSet& cusps = state.view.currentCusps;
  for (int k = 0; k < kBodyCount; ++k) state.view.points[k] = state.chart.bodies[k].longitude;
  state.view.points[kAscendantPoint] = cusps[1];
  state.view.points[kMidheavenPoint] = cusps[10];
  // Cusps 1 and 10 have points of their own, so this run leaves them out: cusp 2 goes to offset 0
  // and cusp 9 to offset 7, then 11 and 12 to offsets 8 and 9.
  for (int i = 2; i <= 9; ++i) state.view.points[kOtherCuspsPoint + i - 2] = cusps[i];
  state.view.points[kOtherCuspsPoint + 8] = cusps[11];
  state.view.points[kOtherCuspsPoint + 9] = cusps[12];
}

void BuildAspectTable(ChartState& state) {
  state.view.aspects = MakeAspectTable(state.settings);
}

}  // namespace chart
