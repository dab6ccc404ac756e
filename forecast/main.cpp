// forecast: progressions and directions of the chart in the current directory.
#include "forecast/program.h"

int main(int argc, char** argv) {
  return forecast::ForecastMain(argc, argv);
}
