/*
 * Evaluates a series term by term in scalar code: FactorArgument turns the symbols into an angle,
 * and EvaluateSeries multiplies its sine or cosine into the term.
 */
#include "astro/ephemeris/perturbation_series.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/ephemeris/perturbation_series_lanes.h"

namespace forecast {

double FactorArgument(const TrigFactor& factor, const SeriesSymbols& symbols) {
  double argument = 0;
  for (std::size_t i = 0; i < factor.partCount; ++i) {
    const ArgumentPart& part = factor.parts[i];
    argument += part.multiple * symbols[part.symbol];
  }
  // The symbols are already radians, so only the phase is converted: 90 adds about 1.5708.
  if (factor.phaseDegrees != 0) argument += factor.phaseDegrees / kRho;
  return argument;
}

double EvaluateSeries(const SeriesTable& table, const SeriesSymbols& symbols) {
  const double nu = symbols.nu;
  double sum = 0;
  for (const SeriesTerm& term : table.terms) {
    // With ν = 0.5, constant 2 and nu 4 give 4; a term without factors adds just this.
    double value = term.constant + term.nu * nu + term.nu2 * nu * nu;
    for (std::size_t i = 0; i < term.factorCount; ++i) {
      const TrigFactor& factor = term.factors[i];
      const double argument = FactorArgument(factor, symbols);
      value *= factor.isSine ? std::sin(argument) : std::cos(argument);
    }
    sum += value;
  }
  return sum;
}

// Lets callers reach SeriesLaneAngles without including the lanes header.
void SeriesLaneAnglesOf(const double base[kSeriesBaseAngles], double angle[kSeriesLaneCapacity]) {
  SeriesLaneAngles(base, angle);
}

}  // namespace forecast
