/*
 * Checks the perturbation series in two stages: first the tables as data, then the arithmetic done
 * on them. The table tests fetch each table with SeriesTableOf and compare its size, its terms
 * written back as text, and chosen coefficients with values listed here. The arithmetic tests
 * start from PerturbationSymbols, which turns a time T into ν and the named angles, and pass those
 * to EvaluateSeries. That term-by-term sum, checked on small cases by hand, then serves as the
 * reference for EvaluateAllSeries at every lane width. The tests share no mutable state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris/ephemeris.h"
#include "astro/ephemeris/perturbation_series.h"
#include "astro/ephemeris/positions_lanes.h"

namespace forecast {
namespace {

using S = SeriesSymbol;

// Pins the shape of the data before other tests index into it by term number.
TEST(SeriesTest, TablesAndTheirTermCounts) {
  struct Case {
    Series id;
    std::string_view name;
    std::size_t terms;
  };
  const Case kCases[] = {
      {Series::kJupiterA, "Jupiter A", 23},       {Series::kJupiterB, "Jupiter B", 18},
      {Series::kJupiterDeltaE, "Jupiter Δe", 28}, {Series::kJupiterDeltaA, "Jupiter Δa", 11},
      {Series::kSaturnA, "Saturn A", 24},         {Series::kSaturnB, "Saturn B", 17},
      {Series::kSaturnDeltaE, "Saturn Δe", 49},   {Series::kSaturnDeltaA, "Saturn Δa", 36},
      {Series::kUranusA, "Uranus A", 5},          {Series::kUranusB, "Uranus B", 3},
      {Series::kUranusDeltaE, "Uranus Δe", 3},    {Series::kUranusDeltaL, "Uranus ΔL", 10},
      {Series::kUranusDeltaR, "Uranus Δr", 13},   {Series::kNeptuneA, "Neptune A", 3},
      {Series::kNeptuneB, "Neptune B", 4},        {Series::kNeptuneDeltaE, "Neptune Δe", 4},
      {Series::kNeptuneDeltaA, "Neptune Δa", 3},  {Series::kNeptuneDeltaL, "Neptune ΔL", 5},
      {Series::kNeptuneDeltaR, "Neptune Δr", 5},  {Series::kMercuryDeltaL, "Mercury ΔL", 4},
      {Series::kVenusDeltaL, "Venus ΔL", 5},      {Series::kMarsDeltaL, "Mars ΔL", 9},
      {Series::kMercuryDeltaR, "Mercury Δr", 4},  {Series::kVenusDeltaR, "Venus Δr", 7},
      {Series::kMarsDeltaR, "Mars Δr", 13},
  };
  std::size_t total = 0;
  for (const Case& c : kCases) {
    const SeriesTable& table = SeriesTableOf(c.id);
    // The table carries its own id, so a table stored under another series' slot fails here even
    // if the two have the same number of terms.
    EXPECT_EQ(table.id, c.id);
    EXPECT_EQ(table.name, c.name);
    EXPECT_EQ(table.terms.size(), c.terms) << c.name;
    total += table.terms.size();
  }
  // Once every count above holds, this total follows from the list itself. It therefore guards the
  // list: dropping a row, say the 13 terms of Mars Δr, would leave 293 and fail.
  EXPECT_EQ(total, 306u);
}

// Writes a parsed factor back in the notation of the data file.
std::string FactorText(const TrigFactor& f) {
  // Indexed by the numeric value of SeriesSymbol, so the names must stay in the enum's order. A
  // symbol added to the enum without a name here would leave a null pointer, which must not be
  // appended to a string.
  static const char* const kNames[kSeriesSymbolCount] = {
      "V", "W", "ζ", "ψ", "P", "Q", "S", "G", "H", "ζ′", "η", "θ", "M", "M₁", "M₂", "M₄", "M₅"};
  std::string argument;
  for (std::size_t i = 0; i < f.partCount; ++i) {
    // The sign goes into the joining text and the size is written separately, so M₂ times 5 and M₁
    // times −3 become "5M₂ − 3M₁" rather than "5M₂ + -3M₁".
    const int multiple = f.parts[i].multiple;
    if (i > 0) argument += multiple < 0 ? " − " : " + ";
    if (i == 0 && multiple < 0) argument += "−";
    // A multiple of 1 or −1 is left unwritten, as in "M₅ − M₂".
    if (std::abs(multiple) != 1) argument += std::to_string(std::abs(multiple));
    argument += kNames[static_cast<std::size_t>(f.parts[i].symbol)];
  }
  // A phase of exactly 0 means that none was written, so no "+ 0°" appears.
  if (f.phaseDegrees != 0) {
    char digits[32];
    // to_chars gives the shortest digits that read back to the same double: 10.137 stays "10.137",
    // where std::to_string would give "10.137000". It writes no terminating zero, so the string is
    // built from the end pointer it returns. Thirty-two characters are ample for the shortest form
    // of a double.
    const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(f.phaseDegrees)).ptr;
    argument += (f.phaseDegrees < 0 ? " − " : " + ") + std::string(digits, end) + "°";
  }
  const std::string name = f.isSine ? "sin" : "cos";
  // Parentheses mark an argument with more than one piece. "sin 2V" has one part and no phase and
  // goes without, while "cos(M₅ + 17.618°)" has one part but needs them for its phase.
  if (f.partCount > 1 || f.phaseDegrees != 0) return name + "(" + argument + ")";
  return name + " " + argument;
}

// Joins the factors of a product with " · ", in stored order.
std::string TermText(const SeriesTerm& term) {
  // A term without factors is a bare coefficient, the empty product, and is written "1". It also
  // has to return here because factors[0] below would not belong to the term. Uranus Δr and
  // Neptune Δr each begin with such a term.
  if (term.factorCount == 0) return "1";
  std::string text = FactorText(term.factors[0]);
  for (std::size_t i = 1; i < term.factorCount; ++i) text += " · " + FactorText(term.factors[i]);
  return text;
}

// Every table's factors in order, and which coefficient columns it uses (1: the
// constant, 2: also × ν, 3: also × ν²). Unused columns must be empty in the data.
TEST(SeriesTest, EveryFactorReadsBackAsWritten) {
  struct Case {
    Series id;
    int columns;
    // The long lists are split into adjacent literals that the compiler joins, so a space that
    // falls at a line break has to stand inside one of the two pieces. Losing it changes the
    // expected text.
    std::string_view factors;  // "; "-separated
  };
  const Case kCases[] = {
      {Series::kJupiterA, 3,
       "sin V; sin 2V; sin W; sin ζ; sin 2ζ; sin 3ζ; sin 4ζ; cos V; sin ζ · sin Q; sin 2ζ · sin Q; "
       "sin 3ζ · sin Q; cos ζ · sin Q; cos 2ζ · sin Q; cos Q; sin ζ · cos Q; sin 2ζ · cos Q; cos ζ "
       "· cos Q; cos 2ζ · cos Q; cos 3ζ · cos Q; sin ζ · sin 2Q; sin 2ζ · sin 2Q; cos ζ · cos 2Q; "
       "cos 2ζ · cos 2Q"},
      {Series::kJupiterB, 3,
       "sin V; cos V; sin Q; sin ζ · sin Q; cos ζ · sin Q; cos 2ζ · sin Q; cos 3ζ · sin Q; sin ζ · "
       "cos Q; sin 2ζ · cos Q; cos ζ · cos Q; sin ζ · sin 2Q; sin 2ζ · sin 2Q; cos ζ · sin 2Q; cos "
       "2ζ · sin 2Q; sin ζ · cos 2Q; sin 2ζ · cos 2Q; cos ζ · cos 2Q; cos 2ζ · cos 2Q"},
      {Series::kJupiterDeltaE, 3,
       "sin V; cos V; sin Q; sin ζ · sin Q; sin 2ζ · sin Q; sin 3ζ · sin Q; cos ζ · sin Q; cos 2ζ "
       "· sin Q; cos Q; sin ζ · cos Q; sin 2ζ · cos Q; cos ζ · cos Q; cos 2ζ · cos Q; cos 3ζ · cos "
       "Q; cos 4ζ · cos Q; cos 5ζ · cos Q; sin ζ · sin 2Q; sin 2ζ · sin 2Q; sin 3ζ · sin 2Q; cos ζ "
       "· sin 2Q; cos 2ζ · sin 2Q; cos 3ζ · sin 2Q; cos 2Q; sin 2ζ · cos 2Q; sin 3ζ · cos 2Q; cos "
       "ζ · cos 2Q; cos 2ζ · cos 2Q; cos 3ζ · cos 2Q"},
      {Series::kJupiterDeltaA, 1,
       "cos V; cos ζ; cos 2ζ; cos 3ζ; cos 4ζ; sin ζ · sin Q; cos 2ζ · sin Q; sin 2ζ · cos Q; sin "
       "3ζ · cos Q; cos ζ · cos Q; cos 2ζ · cos Q"},
      {Series::kSaturnA, 3,
       "sin V; sin 2V; sin W; sin ζ; sin 2ζ; sin 3ζ; sin 4ζ; cos V; sin Q; sin ζ · sin Q; sin 2ζ · "
       "sin Q; sin 3ζ · sin Q; cos ζ · sin Q; cos 2ζ · sin Q; sin ζ · cos Q; cos ζ · cos Q; cos 2ζ "
       "· cos Q; cos 3ζ · cos Q; sin 3ψ · sin 2Q; sin ζ · sin 2Q; sin 2ζ · sin 2Q; cos 3ψ · cos "
       "2Q; cos ζ · cos 2Q; cos 2ζ · cos 2Q"},
      {Series::kSaturnB, 3,
       "sin V; sin ζ; cos V; sin ζ · sin Q; sin 2ζ · sin Q; sin 3ζ · sin Q; cos Q; cos ζ · cos Q; "
       "cos 2ζ · cos Q; cos 3ζ · cos Q; sin ζ · sin 2Q; cos ζ · sin 2Q; cos 2ζ · sin 2Q; sin ζ · "
       "cos 2Q; sin 2ζ · cos 2Q; cos ζ · cos 2Q; cos 2ζ · cos 2Q"},
      {Series::kSaturnDeltaE, 3,
       "sin V; sin 2V; sin 2ζ; cos V; cos 2V; sin Q; sin ζ · sin Q; sin 2ζ · sin Q; cos 2ψ · sin "
       "Q; cos ζ · sin Q; cos 2ζ · sin Q; cos 3ζ · sin Q; cos 4ζ · sin Q; cos 5ζ · sin Q; cos Q; "
       "sin 2ψ · cos Q; sin ζ · cos Q; sin 2ζ · cos Q; sin 3ζ · cos Q; sin 4ζ · cos Q; sin 5ζ · "
       "cos Q; cos ζ · cos Q; cos 2ζ · cos Q; sin 2Q; sin 3ψ · sin 2Q; sin ζ · sin 2Q; sin 2ζ · "
       "sin 2Q; sin 3ζ · sin 2Q; sin 4ζ · sin 2Q; cos 3ψ · sin 2Q; cos ζ · sin 2Q; cos 2ζ · sin "
       "2Q; cos 3ζ · sin 2Q; cos 2Q; sin 3ψ · cos 2Q; sin ζ · cos 2Q; sin 2ζ · cos 2Q; sin 3ζ · "
       "cos 2Q; cos 3ψ · cos 2Q; cos ζ · cos 2Q; cos 2ζ · cos 2Q; cos 3ζ · cos 2Q; cos 4ζ · cos "
       "2Q; sin ζ · sin 3Q; sin 3ζ · sin 3Q; cos ζ · cos 3Q; cos 3ζ · cos 3Q; cos 3ζ · sin 4Q; sin "
       "3ζ · cos 4Q"},
      {Series::kSaturnDeltaA, 2,
       "sin V; cos V; cos ζ; cos 2ζ; cos 3ζ; cos 4ζ; cos 5ζ; sin Q; sin ζ · sin Q; sin 2ζ · sin Q; "
       "sin 3ζ · sin Q; sin 4ζ · sin Q; cos ζ · sin Q; cos 2ζ · sin Q; cos 3ζ · sin Q; cos 4ζ · "
       "sin Q; cos Q; sin ζ · cos Q; sin 2ζ · cos Q; sin 3ζ · cos Q; sin 4ζ · cos Q; cos ζ · cos "
       "Q; cos 2ζ · cos Q; cos 3ζ · cos Q; sin 2ζ · sin 2Q; cos ζ · sin 2Q; cos 2ζ · sin 2Q; cos "
       "3ζ · sin 2Q; sin ζ · cos 2Q; sin 2ζ · cos 2Q; cos 2ζ · cos 2Q; cos 3ζ · cos 2Q; sin ζ · "
       "sin 3Q; sin 3ζ · sin 3Q; cos ζ · cos 3Q; cos 3ζ · cos 3Q"},
      {Series::kUranusA, 2, "sin H; sin 2H; sin W; cos H; cos 2H"},
      {Series::kUranusB, 2, "sin H; sin 2H; cos H"},
      {Series::kUranusDeltaE, 2, "sin H; cos H; cos 2H"},
      {Series::kUranusDeltaL, 3,
       "sin(S + η); sin(3θ + S); sin η; sin θ; sin 2θ; sin 3θ; sin ζ′; cos(S + η); cos(2S + η); "
       "cos η"},
      {Series::kUranusDeltaR, 1,
       "1; sin S · sin η; cos S; cos S · sin η; cos S · cos η; cos 2S · sin η; cos η; cos η · sin "
       "S; cos η · sin 2S; cos θ; cos 2θ; cos 3θ; cos ζ′"},
      {Series::kNeptuneA, 2, "sin H; sin 2H; cos H"},
      {Series::kNeptuneB, 1, "sin H; sin 2H; cos H; cos 2H"},
      {Series::kNeptuneDeltaE, 1, "sin H; sin 2H; cos H; cos 2H"},
      {Series::kNeptuneDeltaA, 1, "sin H; cos H; cos 2H"},
      {Series::kNeptuneDeltaL, 1, "sin(G − P); sin(G − Q); sin 2θ; cos G · sin 2θ; cos 2θ · sin G"},
      {Series::kNeptuneDeltaR, 1, "1; cos(G − P); cos(G − Q); cos θ; cos 2θ"},
      {Series::kMercuryDeltaL, 1,
       "cos(5M₂ − 3M₁ + 10.137°); cos(5M₂ − 2M₁ + 12.22°); cos(2M₂ − M₁ − 160.692°); cos(2M₅ − M₁ "
       "− 37.003°)"},
      {Series::kVenusDeltaL, 1,
       "cos(3M − 3M₂ + 2.565°); cos(2M − 2M₂ − 148.225°); cos(3M − 2M₂ − 135.912°); cos(M₅ − M₂ − "
       "208.087°); cos(M − M₂ − 119.107°)"},
      {Series::kMarsDeltaL, 1,
       "cos(3M₄ − M₂ − 57.602°); cos(2M − 4M₄ + 154.093°); cos(2M − 3M₄ + 158.638°); cos(2M₅ − 2M₄ "
       "− 191.897°); cos(M − 2M₄ + 20.495°); cos(M₅ − M₄ − 48.958°); cos(2M₅ − M₄ − 188.35°); "
       "cos(M − M₄ + 35.097°); cos(M₅ + 17.618°)"},
      {Series::kMercuryDeltaR, 1,
       "cos(5M₂ − 3M₁ − 259.918°); cos(2M₂ − 2M₁ − 71.188°); cos(5M₂ − M₁ − 77.75°); cos(2M₅ − M₁ "
       "+ 53.013°)"},
      {Series::kVenusDeltaR, 1,
       "cos(4M − 4M₂ + 63.513°); cos(5M − 4M₂ − 104.208°); cos(3M − 3M₂ + 92.577°); cos(2M₅ − 2M₂ "
       "− 55.167°); cos(2M − 2M₂ − 58.208°); cos(M₅ − M₂ − 118.09°); cos(M − M₂ − 29.11°)"},
      {Series::kMarsDeltaR, 1,
       "cos(3M − 5M₄ + 190.603°); cos(2M − 4M₄ + 244.702°); cos(2M₅ − 3M₄ − 102.888°); cos(3M₅ − "
       "3M₄ − 76.243°); cos(2M − 3M₄ + 68.622°); cos(M₅ − 2M₄ + 43.615°); cos(2M₅ − 2M₄ − "
       "101.9847°); cos(3M₅ − 2M₄ − 139.737°); cos(M − 2M₄ + 113.202°); cos(M₅ − M₄ + 41.1306°); "
       "cos(2M₅ − M₄ − 98.3292°); cos(3M₅ − M₄ − 115.828°); cos(M − M₄ − 55.555°)"},

  };
  for (const Case& c : kCases) {
    const SeriesTable& table = SeriesTableOf(c.id);
    std::string parsed;
    for (const SeriesTerm& term : table.terms) {
      // The separator depends on whether anything has been written yet. That works because a
      // term's text is not empty, even for a term without factors.
      parsed += (parsed.empty() ? "" : "; ") + TermText(term);
      // The column checks build on each other: 1 requires both ν coefficients to be 0, 2 requires
      // only that of ν², and 3 requires nothing. They show that unused columns are empty, not that
      // used ones are filled.
      if (c.columns < 3) {
        EXPECT_EQ(term.nu2, 0) << table.name << ": " << TermText(term);
      }
      if (c.columns < 2) {
        EXPECT_EQ(term.nu, 0) << table.name << ": " << TermText(term);
      }
    }
    // One comparison for the whole list catches a missing, extra, altered or swapped term. The
    // order matters because later tests pick terms by position.
    EXPECT_EQ(parsed, c.factors) << table.name;
  }
}

// A factor as parsed from the data file, written out for comparison.
struct ExpectedFactor {
  bool isSine;
  // Symbols with their signed multiples, in written order: 5M₂ − 3M₁ is {kM2, 5}, {kM1, −3}.
  std::vector<std::pair<S, int>> parts;
  // Signed, in degrees, and 0 where the factor has no phase.
  double phase;
};

// Returns void because ASSERT_EQ needs that. When the part counts differ, the assertion leaves
// only this function, before the loop can read parts that do not exist, and the calling test goes
// on with the next factor.
void ExpectFactor(const TrigFactor& f, const ExpectedFactor& e) {
  EXPECT_EQ(f.isSine, e.isSine);
  ASSERT_EQ(f.partCount, e.parts.size());
  for (std::size_t i = 0; i < e.parts.size(); ++i) {
    EXPECT_EQ(f.parts[i].symbol, e.parts[i].first) << "part " << i;
    EXPECT_EQ(f.parts[i].multiple, e.parts[i].second) << "part " << i;
  }
  // Compared exactly, with no tolerance: the phase is a stored decimal, not a computed value.
  EXPECT_EQ(f.phaseDegrees, e.phase);
}

TEST(SeriesTest, FactorsAsParsedFromTheDataFile) {
  struct Case {
    Series id;
    std::size_t term;  // 1-based, as in the data file
    // Empty for a term that is only a coefficient.
    std::vector<ExpectedFactor> factors;
    // A NaN here skips the check, while a 0 is a real expectation that the coefficient is 0. The
    // skip has to be explicit, since NaN compares unequal to everything and EXPECT_EQ would fail.
    double constant, nu, nu2;
  };
  const Case kCases[] = {
      // sin V
      {Series::kJupiterA, 1, {{true, {{S::kV, 1}}, 0}}, 0.331364, -0.010281, -0.004692},
      // sin 2ζ · cos Q
      {Series::kJupiterA,
       16,
       {{true, {{S::kZeta, 2}}, 0}, {false, {{S::kQ, 1}}, 0}},
       -0.004261,
       0,
       0},
      // cos(5M₂ − 3M₁ + 10.137°)
      {Series::kMercuryDeltaL, 1, {{false, {{S::kM2, 5}, {S::kM1, -3}}, 10.137}}, 0.00078, 0, 0},
      // cos(2M₅ − M₁ − 37.003°)
      {Series::kMercuryDeltaL, 4, {{false, {{S::kM5, 2}, {S::kM1, -1}}, -37.003}}, 0.00091, 0, 0},
      // cos(M₅ + 17.618°)
      {Series::kMarsDeltaL, 9, {{false, {{S::kM5, 1}}, 17.618}}, std::nan(""), 0, 0},
      // sin(3θ + S)
      {Series::kUranusDeltaL, 2, {{true, {{S::kTheta, 3}, {S::kS, 1}}, 0}}, std::nan(""), 0, 0},
      // sin ζ′
      {Series::kUranusDeltaL, 7, {{true, {{S::kZetaPrime, 1}}, 0}}, std::nan(""), 0, 0},
      // 1
      {Series::kUranusDeltaR, 1, {}, std::nan(""), 0, 0},
      // cos 3ζ · sin 4Q
      {Series::kSaturnDeltaE,
       48,
       {{false, {{S::kZeta, 3}}, 0}, {true, {{S::kQ, 4}}, 0}},
       std::nan(""),
       std::nan(""),
       std::nan("")},
      // sin(G − P)
      {Series::kNeptuneDeltaL, 1, {{true, {{S::kG, 1}, {S::kP, -1}}, 0}}, std::nan(""), 0, 0},
      // The two coefficients that differ from the usual form: sin ζ · sin Q of Saturn A
      // has only its ν coefficient, sin 4ζ · cos Q of Saturn Δe the constant −1.
      {Series::kSaturnA,
       10,
       {{true, {{S::kZeta, 1}}, 0}, {true, {{S::kQ, 1}}, 0}},
       0,
       std::nan(""),
       0},
      {Series::kSaturnDeltaE,
       20,
       {{true, {{S::kZeta, 4}}, 0}, {false, {{S::kQ, 1}}, 0}},
       -1,
       std::nan(""),
       std::nan("")},
  };
  for (const Case& c : kCases) {
    const SeriesTable& table = SeriesTableOf(c.id);
    // ExpectFactor reports only part numbers, so this adds the table and term to each failure
    // message.
    SCOPED_TRACE(std::string(table.name) + " term " + std::to_string(c.term));
    // Ends the test before an index past the table is used. Terms count from 1 here and from 0 in
    // the table, so term 16 is terms[15].
    ASSERT_LE(c.term, table.terms.size());
    const SeriesTerm& term = table.terms[c.term - 1];
    ASSERT_EQ(term.factorCount, c.factors.size());
    for (std::size_t i = 0; i < c.factors.size(); ++i) ExpectFactor(term.factors[i], c.factors[i]);
    // NaN: the coefficient is not checked here.
    if (!std::isnan(c.constant)) {
      EXPECT_EQ(term.constant, c.constant);
    }
    if (!std::isnan(c.nu)) {
      EXPECT_EQ(term.nu, c.nu);
    }
    if (!std::isnan(c.nu2)) {
      EXPECT_EQ(term.nu2, c.nu2);
    }
  }
  // This is term 10, whose ν coefficient the case above skipped with NaN. Its other two
  // coefficients are 0, so without this one the term would contribute nothing at any date.
  EXPECT_NE(SeriesTableOf(Series::kSaturnA).terms[9].nu, 0);
}

// A table of one term of a generated table.
SeriesTable OneTerm(Series id, std::size_t term) {
  // The result is a view into the generated table, not a copy of the term. The term number counts
  // from 1 and must lie within the table; 0 would wrap around in the unsigned subtraction.
  const SeriesTable& table = SeriesTableOf(id);
  return {id, table.name, table.terms.subspan(term - 1, 1)};
}

TEST(SeriesTest, NuCoefficientsAtTheEpoch) {
  // At T = 0, ν = 0.1: Jupiter A sin V contributes (0.331364 − 0.0010281 − 0.00004692)·sin V.
  SeriesSymbols symbols = PerturbationSymbols(0);
  // ν = T/5 + 0.1. The coefficients of ν and ν² are then scaled by 0.1 and 0.01, so −0.010281
  // gives −0.0010281 and −0.004692 gives −0.00004692.
  EXPECT_DOUBLE_EQ(symbols.nu, 0.1);
  const double expected = (0.331364 - 0.0010281 - 0.00004692) * std::sin(symbols[S::kV]);
  EXPECT_NEAR(EvaluateSeries(OneTerm(Series::kJupiterA, 1), symbols), expected, 1e-15);
  // With V at a quarter turn sin V is 1, so the series returns the bare coefficient, 0.33028898.
  // Only V needs changing, since the term reads no other angle.
  symbols[S::kV] = kPi / 2;
  EXPECT_NEAR(EvaluateSeries(OneTerm(Series::kJupiterA, 1), symbols),
              0.331364 - 0.0010281 - 0.00004692, 1e-12);
}

TEST(SeriesTest, SaturnTermWithOnlyANuCoefficientVanishesIn1850) {
  const SeriesTable saturnZetaQ = OneTerm(Series::kSaturnA, 10);
  const SeriesSymbols at1850 = PerturbationSymbols(-0.5);
  // −0.5/5 + 0.1 cancels exactly in doubles, so equality with 0 is a fair demand here and for the
  // sum below.
  EXPECT_EQ(at1850.nu, 0);
  EXPECT_EQ(EvaluateSeries(saturnZetaQ, at1850), 0);
  // The counterpart at ν = 0.1 shows that the 0 above comes from ν and not from an empty table or
  // a vanishing sine.
  EXPECT_NE(EvaluateSeries(saturnZetaQ, PerturbationSymbols(0)), 0);
}

TEST(SeriesTest, ArgumentsAndPhases) {
  // The angles are set by hand to simple values, and only those that the tested terms read: M₁ and
  // M₂ for Mercury, then M, M₂ and M₅ for Venus.
  SeriesSymbols symbols;
  symbols[S::kM1] = 0.25;
  symbols[S::kM2] = 0.5;
  const TrigFactor& mercury = SeriesTableOf(Series::kMercuryDeltaL).terms[0].factors[0];
  // The multiples give 2.5 − 0.75 = 1.75 radians. The phase is stored in degrees, so it is divided
  // by kRho before it is added.
  EXPECT_DOUBLE_EQ(FactorArgument(mercury, symbols), 5 * 0.5 - 3 * 0.25 + 10.137 / kRho);

  // A whole table: the sum of its terms, each (c + c₁ν + c₂ν²) times its factors.
  const SeriesTable& venus = SeriesTableOf(Series::kVenusDeltaR);
  symbols[S::kM] = 1.5;
  symbols[S::kM5] = -0.75;
  double sum = 0;
  // This short form suits Venus Δr because each of its terms is a single cosine with a constant
  // coefficient. A table with sines, products or ν columns would need the full formula.
  for (const SeriesTerm& t : venus.terms)
    sum += t.constant * std::cos(FactorArgument(t.factors[0], symbols));
  EXPECT_NEAR(EvaluateSeries(venus, symbols), sum, 1e-15);
  // cos(4M − 4M₂ + 63.513°) is the first term.
  EXPECT_NEAR(FactorArgument(venus.terms[0].factors[0], symbols), 4 * 1.5 - 4 * 0.5 + 63.513 / kRho,
              1e-15);
}

TEST(SeriesTest, SymbolsOfTheInstant) {
  const double t = 0.85;
  const SeriesSymbols s = PerturbationSymbols(t);
  // The product with T is reduced first and the constant added afterwards, with no second
  // reduction. The expected values must follow the same steps, since EXPECT_DOUBLE_EQ compares the
  // raw angles: two that differ by a whole turn have the same sine but would fail.
  const double p = (astro::TurnFraction360(3034.9061 * t) + 237.47555) / kRho;
  const double q = (astro::TurnFraction360(1222.1139 * t) + 265.9165) / kRho;
  const double sv = (astro::TurnFraction360(428.4677 * t) + 243.51721) / kRho;
  const double g = (astro::TurnFraction360(218.4901 * t) + 83.76922) / kRho;
  EXPECT_DOUBLE_EQ(s.nu, t / 5 + 0.1);
  EXPECT_DOUBLE_EQ(s[S::kV], 5 * q - 2 * p);
  EXPECT_DOUBLE_EQ(s[S::kW], 2 * p - 6 * q + 3 * sv);
  EXPECT_DOUBLE_EQ(s[S::kZeta], q - p);
  EXPECT_DOUBLE_EQ(s[S::kPsi], sv - q);
  EXPECT_DOUBLE_EQ(s[S::kH], 2 * g - sv);
  EXPECT_DOUBLE_EQ(s[S::kZetaPrime], sv - p);
  // The same difference as ψ. Both symbols need their own check because the Saturn tables use ψ
  // and the Uranus tables use η.
  EXPECT_DOUBLE_EQ(s[S::kEta], sv - q);
  EXPECT_DOUBLE_EQ(s[S::kTheta], g - sv);
  // Jupiter's mean anomaly takes +0.000722·T², not the table's −0.0007220001.
  EXPECT_DOUBLE_EQ(s[S::kM5],
                   (225.32833 + astro::TurnFraction360(3034.69202 * t) + 0.000722 * t * t) / kRho);
  // The Sun's mean anomaly of the perturbations is not reduced.
  EXPECT_DOUBLE_EQ(s[S::kM], (358.47583 + astro::TurnFraction360(35999.04975 * t) -
                              0.00015 * t * t - 0.0000033 * t * t * t) /
                                 kRho);
}

// The sums of all tables at once, by every lane width, equal the term-by-term sums
// of every table to 1e-13 of their size (the sums differ in order and in how each
// sine and cosine is formed: a few rounding errors of the largest terms), each in its
// planet's lane; Uranus' Δa is its axis term, and every other lane is 0.
TEST(SeriesTest, AllTablesAtOnceAgreeWithEachTable) {
  using Evaluate = void (*)(const SeriesBase&, PlanetLaneSums&);
  // All three versions are compiled in, whatever the processor; the flags in kAvailable, at the
  // same index, decide which ones are called.
  const Evaluate kWidths[] = {EvaluateAllSeries<lanes::LaneSet::kScalar>,
                              EvaluateAllSeries<lanes::LaneSet::kAvx2>,
                              EvaluateAllSeries<lanes::LaneSet::kAvx512>};
  const bool kAvailable[] = {true, lanes::LaneSetAvailable(lanes::LaneSet::kAvx2),
                             lanes::LaneSetAvailable(lanes::LaneSet::kAvx512)};
  // The instants lie on both sides of T = 0 and give ν both signs, from −0.3 at T = −2 to 0.898 at
  // T = 3.99.
  for (const double t : {-2.0, -0.73, 0.0, 0.4321, 1.0, 3.99}) {
    const SeriesSymbols s = PerturbationSymbols(t);
    // The order in which base.angle expects its angles. Combinations such as V = 5Q − 2P are not
    // among them.
    const SeriesSymbol order[kSeriesBaseAngles] = {S::kP,  S::kQ,  S::kS,  S::kG, S::kM,
                                                   S::kM1, S::kM2, S::kM4, S::kM5};
    double angle[kSeriesBaseAngles];
    for (int k = 0; k < kSeriesBaseAngles; ++k) angle[k] = s[order[k]];
    double laneAngle[kSeriesLaneCapacity];
    SeriesLaneAnglesOf(angle, laneAngle);
    SeriesBase base;
    std::copy_n(angle, kSeriesBaseAngles, base.angle);
    // Fills the whole capacity, so no sine or cosine in base is left uninitialised, whichever
    // lanes a width reads.
    for (int k = 0; k < kSeriesLaneCapacity; ++k) {
      base.sin[k] = std::sin(laneAngle[k]);
      base.cos[k] = std::cos(laneAngle[k]);
    }
    base.nu = s.nu;
    for (std::size_t w = 0; w < std::size(kWidths); ++w) {
      // Calling a version whose instructions the processor lacks would crash the test. It is
      // passed over without a message, so a pass covers only the widths this machine has.
      if (!kAvailable[w]) continue;
      // The fill below treats this struct as one run of doubles starting at A[0]. That holds only
      // while A comes first and all its members are doubles.
      PlanetLaneSums sums;
      // Lanes left unwritten would show as NaN.
      std::fill_n(&sums.A[0], sizeof sums / sizeof(double), std::nan(""));
      kWidths[w](base, sums);
      // Marks the cells, by sum and lane, that some series owns, so that the rest can be checked
      // for 0 afterwards.
      bool taken[kPlanetSumCount][kPlanetSumLanes] = {};
      for (int id = 0; id < kSeriesCount; ++id) {
        const SeriesPlace& place = kSeriesPlaces[static_cast<std::size_t>(id)];
        taken[static_cast<int>(place.sum)][place.lane] = true;
        const double expected = EvaluateSeries(static_cast<Series>(id), s);
        // The allowance is about 1e-13 for small sums and grows in proportion for large ones, so a
        // sum near 0 is not held to an impossible relative precision.
        EXPECT_NEAR(SeriesSumOf(sums, static_cast<Series>(id)), expected,
                    1e-13 * (1 + std::fabs(expected)))
            << SeriesTableOf(static_cast<Series>(id)).name << " at T = " << t << ", way " << w;
      }
      const SeriesPlace& axis = kUranusAxisPlace;
      // The axis term has no Series of its own, so the loop above cannot mark its cell. Unmarked,
      // it would be taken for an unused lane and fail the check for 0 below.
      taken[static_cast<int>(axis.sum)][axis.lane] = true;
      EXPECT_NEAR(PlanetSumRow(sums, axis.sum)[axis.lane], kUranusAxisPerCosH * std::cos(s[S::kH]),
                  1e-17);
      for (int row = 0; row < kPlanetSumCount; ++row) {
        for (int lane = 0; lane < kPlanetSumLanes; ++lane) {
          // Exact equality also catches a lane that was not written, because the NaN it was filled
          // with equals nothing.
          if (!taken[row][lane]) {
            EXPECT_EQ(PlanetSumRow(sums, static_cast<PlanetSum>(row))[lane], 0)
                << "row " << row << " lane " << lane << ", way " << w;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace forecast
