// Term tables of the planetary perturbations and their evaluation. The tables are
// generated at build time from data/series/perturbation-series.tsv.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace forecast {

// The arguments the series are built from, all in radians (ν is a pure number).
enum class SeriesSymbol : std::uint8_t {
  kV,     // 5Q − 2P
  kW,     // 2P − 6Q + 3S
  kZeta,  // ζ = Q − P
  kPsi,   // ψ = S − Q
  kP,
  kQ,
  kS,
  kG,
  kH,          // 2G − S
  kZetaPrime,  // ζ′ = S − P
  kEta,        // η = S − Q
  kTheta,      // θ = G − S
  kM,          // mean anomaly of the Sun
  kM1,         // Mercury
  kM2,         // Venus
  kM4,         // Mars
  kM5,         // Jupiter
};
inline constexpr int kSeriesSymbolCount = 17;

// Values of the symbols for one instant, indexed by SeriesSymbol, and ν = T/5 + 0.1.
struct SeriesSymbols {
  std::array<double, kSeriesSymbolCount> value{};
  double nu = 0;

  double& operator[](SeriesSymbol s) { return value[static_cast<std::size_t>(s)]; }
  double operator[](SeriesSymbol s) const { return value[static_cast<std::size_t>(s)]; }
};

// One multiple of a symbol inside an argument, as "3ζ" or "−2M₁".
struct ArgumentPart {
  SeriesSymbol symbol = SeriesSymbol::kV;
  std::int8_t multiple = 0;
};

// sin or cos of (parts summed) + phase, the phase in degrees.
struct TrigFactor {
  bool isSine = false;
  std::uint8_t partCount = 0;
  std::array<ArgumentPart, 3> parts{};
  double phaseDegrees = 0;
};

// (constant + nu·ν + nu2·ν²) times the product of its factors (none: a constant).
struct SeriesTerm {
  std::uint8_t factorCount = 0;
  std::array<TrigFactor, 2> factors{};
  double constant = 0;
  double nu = 0;
  double nu2 = 0;
};

// The 25 tables, in the order of the data file.
enum class Series : std::uint8_t {
  kJupiterA,
  kJupiterB,
  kJupiterDeltaE,
  kJupiterDeltaA,
  kSaturnA,
  kSaturnB,
  kSaturnDeltaE,
  kSaturnDeltaA,
  kUranusA,
  kUranusB,
  kUranusDeltaE,
  kUranusDeltaL,
  kUranusDeltaR,
  kNeptuneA,
  kNeptuneB,
  kNeptuneDeltaE,
  kNeptuneDeltaA,
  kNeptuneDeltaL,
  kNeptuneDeltaR,
  kMercuryDeltaL,
  kVenusDeltaL,
  kMarsDeltaL,
  kMercuryDeltaR,
  kVenusDeltaR,
  kMarsDeltaR,
};
inline constexpr int kSeriesCount = 25;

struct SeriesTable {
  Series id;
  std::string_view name;  // as in the data file, UTF-8 ("Jupiter Δe")
  std::span<const SeriesTerm> terms;
};

// The generated tables, indexed by Series.
extern const std::array<SeriesTable, kSeriesCount> kSeriesTables;

inline const SeriesTable& SeriesTableOf(Series id) {
  return kSeriesTables[static_cast<std::size_t>(id)];
}

// Value of one factor's argument in radians: the parts summed, then the phase / ρ.
double FactorArgument(const TrigFactor& factor, const SeriesSymbols& symbols);

// Sum of the table's terms, in the table's own unit (the caller scales).
double EvaluateSeries(const SeriesTable& table, const SeriesSymbols& symbols);
inline double EvaluateSeries(Series id, const SeriesSymbols& symbols) {
  return EvaluateSeries(SeriesTableOf(id), symbols);
}

// The nine angles every series argument is a whole combination of, in this order
// in the arrays below (radians as in SeriesSymbols).
enum SeriesBaseAngle : int {
  kBaseP,
  kBaseQ,
  kBaseS,
  kBaseG,
  kBaseM,
  kBaseM1,
  kBaseM2,
  kBaseM4,
  kBaseM5
};
inline constexpr int kSeriesBaseAngles = 9;

// The sines and cosines of the lane bases (the nine base angles and the combinations
// the tables take several multiples of, as SeriesLaneAngles forms them from the base
// angles), and ν. Lanes past the last base are read and ignored.
inline constexpr int kSeriesLaneCapacity = 16;
struct SeriesBase {
  double sin[kSeriesLaneCapacity] = {};
  double cos[kSeriesLaneCapacity] = {};
  double nu = 0;
};

// The lane bases' angles (radians) from the nine base angles; the unused lanes 0.
void SeriesLaneAnglesOf(const double base[kSeriesBaseAngles], double angle[kSeriesLaneCapacity]);

// The sums of all tables, indexed by Series (written in whole lanes of eight, hence
// the room past the last table), and the sines and cosines of two more arguments of
// the ephemeris: 3M₅ − 8M₄ + 4M and H. Left unset until the series are summed.
struct SeriesSums {
  double value[32];
  double marsArgumentSin;
  double marsArgumentCos;
  double hSin;
  double hCos;
};

}  // namespace forecast
