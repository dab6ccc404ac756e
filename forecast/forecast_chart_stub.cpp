// Stand-in for the progressions and directions until they are built: the natal
// bodies and local cusps, unmoved (every rate 0, so no aspect is ever dated).
#include "forecast/forecast_chart.h"

namespace forecast {

ProgressedChart ComputeForecastChart(const NatalChart& natal, const CalendarDate&, int) {
  ReadHouseSystem();
  ProgressedChart chart;
  chart.bodyLongitude = natal.bodyLongitude;
  chart.cusp = natal.localCusp;
  return chart;
}

}  // namespace forecast
