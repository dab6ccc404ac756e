// The PointTable and the aspect table, rebuilt for every chart pass.
#include "astro/angular_relations.h"
#include "chart/chart_screen.h"

namespace chart {

void BuildPointTable(ChartState& state) {
  const CuspSet& cusps = state.currentCusps;
  for (int k = 0; k < kBodyCount; ++k) state.points[k] = state.bodies[k].longitude;
  state.points[14] = cusps[1];   // ascendant
  state.points[15] = cusps[10];  // midheaven
  for (int i = 2; i <= 9; ++i) state.points[14 + i] = cusps[i];
  state.points[24] = cusps[11];
  state.points[25] = cusps[12];
}

void BuildAspectTable(ChartState& state) {
  state.aspects = MakeAspectTable(state.settings);
}

}  // namespace chart
