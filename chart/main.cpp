// The chart program: the horoscope wheel of the chart in the current directory.
#include "chart/chart_program.h"

int main(int argc, char** argv) {
  return chart::ChartMain(argc, argv);
}
