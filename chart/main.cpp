// The chart program: the horoscope wheel of the chart in the current directory.
#include "chart/chart_program.h"

int main() {
  static chart::ChartState state;
  return chart::RunChart(state);
}
