// Term tables of the planetary perturbations and their evaluation. The tables are
// generated at build time from astro/ephemeris/generator/perturbation-series.tsv.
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

// The nine base angles, the sines and cosines of the lane bases (the nine base angles
// and the combinations the tables take several multiples of, as SeriesLaneAngles
// forms them from the base angles), and ν. Lanes past the last base are read and
// ignored.
inline constexpr int kSeriesLaneCapacity = 16;
struct SeriesBase {
  double angle[kSeriesBaseAngles] = {};
  double sin[kSeriesLaneCapacity] = {};
  double cos[kSeriesLaneCapacity] = {};
  double nu = 0;
};

// The lane bases' angles (radians) from the nine base angles; the unused lanes 0.
void SeriesLaneAnglesOf(const double base[kSeriesBaseAngles], double angle[kSeriesLaneCapacity]);

// The series of Δe are in units of 1e-7, Saturn's and Neptune's Δa in 1e-6 AU; the
// correction of Uranus' semimajor axis is this many AU times cos H.
inline constexpr double kDeltaEUnits = 1e7;
inline constexpr double kDeltaAUnits = 1e6;
inline constexpr double kUranusAxisPerCosH = -0.003825;

// The sums of all tables in the planets' lanes (lane k − 1 for planet k: Mercury 0 …
// Neptune 6, Pluto 7), so that the planets' set-up loads each row as vectors; 0 where
// a planet has no such table. A and B and ΔL in degrees, Δe a pure number, Δa and Δr
// in AU: Uranus' Δa is its axis term, kUranusAxisPerCosH · cos H.
inline constexpr int kPlanetSumLanes = 8;
struct PlanetLaneSums {
  alignas(64) double A[kPlanetSumLanes];
  alignas(64) double B[kPlanetSumLanes];
  alignas(64) double deltaE[kPlanetSumLanes];
  alignas(64) double deltaA[kPlanetSumLanes];
  alignas(64) double deltaL[kPlanetSumLanes];
  alignas(64) double deltaR[kPlanetSumLanes];
};

// The rows of PlanetLaneSums, in their order.
enum class PlanetSum : std::uint8_t { kA, kB, kDeltaE, kDeltaA, kDeltaL, kDeltaR };
inline constexpr int kPlanetSumCount = 6;

// Where each table's sum goes: its row and lane, and the table's units per unit
// of the row (the sum in the row is the table's sum / units).
struct SeriesPlace {
  PlanetSum sum;
  std::uint8_t lane;
  double units;
};
inline constexpr std::array<SeriesPlace, kSeriesCount> kSeriesPlaces = {{
    {PlanetSum::kA, 3, 1},                  // Jupiter A
    {PlanetSum::kB, 3, 1},                  // Jupiter B
    {PlanetSum::kDeltaE, 3, kDeltaEUnits},  // Jupiter Δe
    {PlanetSum::kDeltaA, 3, 1},             // Jupiter Δa
    {PlanetSum::kA, 4, 1},                  // Saturn A
    {PlanetSum::kB, 4, 1},                  // Saturn B
    {PlanetSum::kDeltaE, 4, kDeltaEUnits},  // Saturn Δe
    {PlanetSum::kDeltaA, 4, kDeltaAUnits},  // Saturn Δa
    {PlanetSum::kA, 5, 1},                  // Uranus A
    {PlanetSum::kB, 5, 1},                  // Uranus B
    {PlanetSum::kDeltaE, 5, kDeltaEUnits},  // Uranus Δe
    {PlanetSum::kDeltaL, 5, 1},             // Uranus ΔL
    {PlanetSum::kDeltaR, 5, 1},             // Uranus Δr
    {PlanetSum::kA, 6, 1},                  // Neptune A
    {PlanetSum::kB, 6, 1},                  // Neptune B
    {PlanetSum::kDeltaE, 6, kDeltaEUnits},  // Neptune Δe
    {PlanetSum::kDeltaA, 6, kDeltaAUnits},  // Neptune Δa
    {PlanetSum::kDeltaL, 6, 1},             // Neptune ΔL
    {PlanetSum::kDeltaR, 6, 1},             // Neptune Δr
    {PlanetSum::kDeltaL, 0, 1},             // Mercury ΔL
    {PlanetSum::kDeltaL, 1, 1},             // Venus ΔL
    {PlanetSum::kDeltaL, 2, 1},             // Mars ΔL
    {PlanetSum::kDeltaR, 0, 1},             // Mercury Δr
    {PlanetSum::kDeltaR, 1, 1},             // Venus Δr
    {PlanetSum::kDeltaR, 2, 1},             // Mars Δr
}};
// Uranus' axis term.
inline constexpr SeriesPlace kUranusAxisPlace = {PlanetSum::kDeltaA, 5, 1};

inline const double* PlanetSumRow(const PlanetLaneSums& sums, PlanetSum row) {
  const double* const rows[kPlanetSumCount] = {sums.A,      sums.B,      sums.deltaE,
                                               sums.deltaA, sums.deltaL, sums.deltaR};
  return rows[static_cast<int>(row)];
}

// The sum of one table, in the table's own units, as PlanetLaneSums holds it.
inline double SeriesSumOf(const PlanetLaneSums& sums, Series id) {
  const SeriesPlace& place = kSeriesPlaces[static_cast<std::size_t>(id)];
  return PlanetSumRow(sums, place.sum)[place.lane] * place.units;
}

}  // namespace forecast
