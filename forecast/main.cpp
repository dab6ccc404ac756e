// forecast: progressions and directions of the chart in the current directory.
#include "forecast/program.h"

int main() {
  return forecast::RunForecastProgram();
}
