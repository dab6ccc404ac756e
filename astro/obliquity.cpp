#include "astro/obliquity.h"

#include "astro/units.h"

namespace astro {

double ChartObliquity(int year) {
  const double degrees = 23.0 + (27.1 - 0.24 * year / 6000.0) / 60.0;
  return degrees / kChartUnits.degreesPerRadian;
}

double ObliquityYears(int year, int month, int day) {
  return year + (day * 100 + month) / 10000.0 - 1900;
}

double ForecastObliquity(double x) {
  return (23 + (27 + 6.0 / 60) / 60 - 0.24 * x / 3600) / kForecastUnits.degreesPerRadian;
}

}  // namespace astro
