// Stand-in for the progressions and directions until they are built: the natal
// bodies and cusps, unmoved.
#include "forecast/forecast_chart.h"

namespace forecast {

ProgressedChart ComputeForecastChart(const NatalChart& natal, const CalendarDate&, int) {
  ReadHouseSystem();
  ProgressedChart chart;
  chart.bodyLongitude = natal.bodyLongitude;
  chart.bodyMotion = natal.bodyMotion;
  chart.cusp = natal.localCusp;
  chart.cuspRate.fill(1.0f);
  chart.cuspRate[0] = 0.0f;
  return chart;
}

}  // namespace forecast
