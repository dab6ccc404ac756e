// Turns perturbation-series.tsv into the C++ term tables of the forecast ephemeris
// (tables.cpp), and into a header of code that sums all the tables at once in vector
// lanes (lanes.h): every distinct sine and cosine is formed once, from the sines and
// cosines of a few lane bases, by the multiple-angle recurrence and the angle-sum
// rule, and the tables are summed side by side, one table per lane, then shuffled
// into the planets' lanes of PlanetLaneSums.
//
//   generate_series <input.tsv> <tables.cpp> <lanes.h>
//
// Each row is one term: series, term number, factor, constant, × ν, × ν². The factor
// is "1" or a product "sin ζ · cos 2Q" of sines and cosines whose argument is a
// multiple of a symbol or a parenthesised sum such as "5M₂ − 3M₁ + 10.137°". Anything
// that does not parse ends the generator with the line number and a non-zero status,
// and no output is written.
#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/ephemeris/perturbation_series.h"
#include "astro/units.h"

namespace {

struct Part {
  std::string symbol;  // enumerator of SeriesSymbol, such as "kM2"
  int multiple = 0;
};

struct Factor {
  bool isSine = false;
  std::vector<Part> parts;
  std::string phase;  // degrees as written, signed; empty when there is none
};

struct Term {
  std::vector<Factor> factors;
  std::string constant, nu, nu2;
};

struct Table {
  std::string name;
  std::string id;
  std::vector<Term> terms;
};

std::string inputName = "perturbation-series.tsv";

[[noreturn]] void Fail(int line, const std::string& message) {
  std::cerr << inputName << ":" << line << ": error: " << message << "\n";
  std::exit(1);
}

// Symbols by their UTF-8 spelling, longer spellings first so that "M₁" wins over "M"
// and "ζ′" over "ζ".
struct SymbolName {
  std::string_view text;
  std::string_view enumerator;
};
constexpr SymbolName kSymbols[] = {
    {"ζ′", "kZetaPrime"}, {"M₁", "kM1"}, {"M₂", "kM2"}, {"M₄", "kM4"},   {"M₅", "kM5"},
    {"ζ", "kZeta"},       {"ψ", "kPsi"}, {"η", "kEta"}, {"θ", "kTheta"}, {"V", "kV"},
    {"W", "kW"},          {"P", "kP"},   {"Q", "kQ"},   {"S", "kS"},     {"G", "kG"},
    {"H", "kH"},          {"M", "kM"},
};

class FactorParser {
 public:
  FactorParser(std::string_view text, int line) : text_(text), line_(line) {}

  std::vector<Factor> Parse() {
    std::vector<Factor> factors;
    if (text_ == "1") return factors;
    factors.push_back(ParseTrig());
    while (!AtEnd()) {
      Expect(" · ");
      factors.push_back(ParseTrig());
    }
    if (factors.size() > 2) Fail("more than two factors in one term");
    return factors;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool Accept(std::string_view token) {
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  void Expect(std::string_view token) {
    if (!Accept(token)) Fail("expected \"" + std::string(token) + "\"");
  }
  [[noreturn]] void Fail(const std::string& message) const {
    ::Fail(line_, message + " at byte " + std::to_string(pos_ + 1) + " of factor \"" +
                      std::string(text_) + "\"");
  }

  Factor ParseTrig() {
    Factor factor;
    if (Accept("sin")) {
      factor.isSine = true;
    } else if (!Accept("cos")) {
      Fail("expected sin or cos");
    }
    if (Accept(" ")) {
      factor.parts.push_back(ParseMultiple(1));
    } else {
      Expect("(");
      ParseSum(factor);
      Expect(")");
    }
    if (factor.parts.size() > 3) Fail("more than three symbols in one argument");
    return factor;
  }

  // A sum of multiples of symbols, with at most one phase in degrees.
  void ParseSum(Factor& factor) {
    int sign = 1;
    for (;;) {
      if (IsDigitAt(pos_) && IsPhaseAhead()) {
        if (!factor.phase.empty()) Fail("two phases in one argument");
        const std::size_t start = pos_;
        while (!AtEnd() && (IsDigitAt(pos_) || text_[pos_] == '.')) ++pos_;
        const std::string digits(text_.substr(start, pos_ - start));
        char* end = nullptr;
        std::strtod(digits.c_str(), &end);
        if (digits.empty() || *end != '\0' || digits.back() == '.') Fail("bad phase");
        Expect("°");
        factor.phase = (sign < 0 ? "-" : "") + digits;
      } else {
        factor.parts.push_back(ParseMultiple(sign));
      }
      if (Accept(" + ")) {
        sign = 1;
      } else if (Accept(" − ")) {
        sign = -1;
      } else {
        return;
      }
    }
  }

  bool IsDigitAt(std::size_t i) const {
    return i < text_.size() && text_[i] >= '0' && text_[i] <= '9';
  }
  // A number followed by "°" is a phase; a number followed by a symbol a multiple.
  bool IsPhaseAhead() const {
    std::size_t i = pos_;
    while (i < text_.size() && (IsDigitAt(i) || text_[i] == '.')) ++i;
    return text_.substr(i, std::string_view("°").size()) == "°";
  }

  Part ParseMultiple(int sign) {
    int multiple = 1;
    if (IsDigitAt(pos_)) {
      multiple = 0;
      while (IsDigitAt(pos_)) {
        multiple = multiple * 10 + (text_[pos_] - '0');
        if (multiple > 100) Fail("multiple too large");
        ++pos_;
      }
      if (multiple == 0) Fail("zero multiple");
    }
    for (const SymbolName& s : kSymbols) {
      if (Accept(s.text)) return {std::string(s.enumerator), sign * multiple};
    }
    Fail("unknown symbol");
  }

  std::string_view text_;
  int line_;
  std::size_t pos_ = 0;
};

// A coefficient cell: empty means 0; otherwise the whole cell must be a number.
std::string ParseCoefficient(const std::string& cell, int line) {
  if (cell.empty()) return "0";
  char* end = nullptr;
  std::strtod(cell.c_str(), &end);
  if (end == cell.c_str() || *end != '\0') Fail(line, "not a number: \"" + cell + "\"");
  return cell;
}

// "Jupiter Δe" -> "kJupiterDeltaE".
std::string SeriesId(const std::string& name, int line) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string::npos || blank == 0) Fail(line, "bad series name \"" + name + "\"");
  const std::string body = name.substr(0, blank);
  const std::string kind = name.substr(blank + 1);
  static const std::pair<std::string_view, std::string_view> kKinds[] = {
      {"A", "A"},       {"B", "B"},       {"Δe", "DeltaE"},
      {"Δa", "DeltaA"}, {"ΔL", "DeltaL"}, {"Δr", "DeltaR"},
  };
  for (const auto& [text, suffix] : kKinds) {
    if (kind == text) return "k" + body + std::string(suffix);
  }
  Fail(line, "unknown series kind \"" + kind + "\"");
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

std::vector<Table> ReadTables(std::istream& in) {
  std::vector<Table> tables;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1) {
      if (line != "series\tterm\tfactor\tconstant\tnu\tnu2") Fail(lineNumber, "unexpected header");
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string> cells = SplitTabs(line);
    if (cells.size() != 6) Fail(lineNumber, "expected 6 columns");
    const std::string& name = cells[0];
    if (tables.empty() || tables.back().name != name) {
      for (const Table& t : tables) {
        if (t.name == name) Fail(lineNumber, "series \"" + name + "\" is split");
      }
      tables.push_back({name, SeriesId(name, lineNumber), {}});
    }
    Table& table = tables.back();
    if (cells[1] != std::to_string(table.terms.size() + 1)) {
      Fail(lineNumber, "term number " + cells[1] + " out of sequence");
    }
    Term term;
    term.factors = FactorParser(cells[2], lineNumber).Parse();
    term.constant = ParseCoefficient(cells[3], lineNumber);
    term.nu = ParseCoefficient(cells[4], lineNumber);
    term.nu2 = ParseCoefficient(cells[5], lineNumber);
    table.terms.push_back(term);
  }
  if (tables.empty()) Fail(lineNumber, "no series");
  return tables;
}

void WriteTables(const std::vector<Table>& tables, std::ostream& out) {
  out << "// Generated by generate_series from perturbation-series.tsv. Do not edit.\n"
         "#include \"astro/ephemeris/perturbation_series.h\"\n\n"
         "namespace forecast {\nnamespace {\n\n"
         "using S = SeriesSymbol;\n\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const Table& table = tables[t];
    out << "// " << table.name << "\n";
    out << "constexpr SeriesTerm kTerms" << t << "[] = {\n";
    for (const Term& term : table.terms) {
      out << "    {" << term.factors.size() << ", {{";
      for (std::size_t f = 0; f < term.factors.size(); ++f) {
        const Factor& factor = term.factors[f];
        out << (f ? ", " : "") << "{" << (factor.isSine ? "true" : "false") << ", "
            << factor.parts.size() << ", {{";
        for (std::size_t p = 0; p < factor.parts.size(); ++p) {
          out << (p ? ", " : "") << "{S::" << factor.parts[p].symbol << ", "
              << factor.parts[p].multiple << "}";
        }
        out << "}}, " << (factor.phase.empty() ? "0" : factor.phase) << "}";
      }
      out << "}}, " << term.constant << ", " << term.nu << ", " << term.nu2 << "},\n";
    }
    out << "};\n\n";
  }
  out << "}  // namespace\n\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    out << "static_assert(static_cast<int>(Series::" << tables[t].id << ") == " << t << ");\n";
  }
  out << "static_assert(kSeriesCount == " << tables.size() << ");\n\n";
  out << "constinit const std::array<SeriesTable, kSeriesCount> kSeriesTables = {{\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    out << "    {Series::" << tables[t].id << ", \"" << tables[t].name << "\", kTerms" << t
        << "},\n";
  }
  out << "}};\n\n";
}

// ---------------------------------------------------------------- the lanes

// The base angles, in the order of SeriesBaseAngle (P, Q, S, G, M, M₁, M₂, M₄, M₅), and
// each symbol as whole multiples of them (the sums PerturbationSymbols forms).
constexpr int kBaseCount = 9;
using Multiples = std::array<int, kBaseCount>;
constexpr std::string_view kBaseNames[kBaseCount] = {"P",  "Q",  "S",  "G", "M",
                                                     "M1", "M2", "M4", "M5"};

// Lanes the caller provides for the sines and cosines of the lane bases, and the
// widths the code is written for (plain doubles, four and eight lanes).
constexpr int kLaneCapacity = 16;
constexpr int kWidths[] = {1, 4, 8};
// The width at which the tables with phases are summed from their own arguments
// (WriteArgumentLanes); narrower lanes take them by the angle-sum rule.
constexpr int kArgumentWidth = 8;

Multiples SymbolMultiples(const std::string& symbol) {
  static const std::map<std::string, Multiples> kSymbolBases = {
      {"kP", {1, 0, 0, 0, 0, 0, 0, 0, 0}},          {"kQ", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"kS", {0, 0, 1, 0, 0, 0, 0, 0, 0}},          {"kG", {0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"kM", {0, 0, 0, 0, 1, 0, 0, 0, 0}},          {"kM1", {0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"kM2", {0, 0, 0, 0, 0, 0, 1, 0, 0}},         {"kM4", {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"kM5", {0, 0, 0, 0, 0, 0, 0, 0, 1}},         {"kV", {-2, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"kW", {2, -6, 3, 0, 0, 0, 0, 0, 0}},         {"kZeta", {-1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"kPsi", {0, -1, 1, 0, 0, 0, 0, 0, 0}},       {"kH", {0, 0, -1, 2, 0, 0, 0, 0, 0}},
      {"kZetaPrime", {-1, 0, 1, 0, 0, 0, 0, 0, 0}}, {"kEta", {0, -1, 1, 0, 0, 0, 0, 0, 0}},
      {"kTheta", {0, 0, -1, 1, 0, 0, 0, 0, 0}},
  };
  return kSymbolBases.at(symbol);
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool IsZero(const Multiples& m) {
  return std::all_of(m.begin(), m.end(), [](int k) { return k == 0; });
}

// sin or cos of a whole combination of the base angles, the combination's first
// non-zero multiple positive.
struct Trig {
  bool isSine = false;
  Multiples m{};
  auto operator<=>(const Trig&) const = default;
};

// (a + b·ν + c·ν²) times the product of up to two factors.
struct Coefficients {
  double a = 0, b = 0, c = 0;
  bool HasNu() const { return b != 0 || c != 0; }
};
struct PlainTerm {
  Coefficients coefficients;
  std::vector<Trig> factors;
};

// A table's terms with signs and phases taken into the coefficients:
// sin(−A) = −sin A, cos(−A) = cos A, and cos(A + φ) = cos φ·cos A − sin φ·sin A,
// sin(A + φ) = cos φ·sin A + sin φ·cos A with cos φ, sin φ of the phase / ρ.
std::vector<PlainTerm> PlainTerms(const Table& table) {
  std::vector<PlainTerm> plain;
  for (const Term& term : table.terms) {
    std::vector<PlainTerm> expanded(1);
    expanded[0].coefficients = {std::strtod(term.constant.c_str(), nullptr),
                                std::strtod(term.nu.c_str(), nullptr),
                                std::strtod(term.nu2.c_str(), nullptr)};
    for (const ::Factor& f : term.factors) {
      Multiples m{};
      for (const Part& part : f.parts) {
        const Multiples b = SymbolMultiples(part.symbol);
        for (int i = 0; i < kBaseCount; ++i) m[i] += part.multiple * b[i];
      }
      if (IsZero(m)) Fail(0, "an argument without a symbol in " + table.name);
      long double phase =
          f.phase.empty() ? 0
                          : std::strtod(f.phase.c_str(), nullptr) /
                                static_cast<long double>(astro::kForecastUnits.degreesPerRadian);
      double sign = 1;
      const int first = *std::find_if(m.begin(), m.end(), [](int k) { return k != 0; });
      if (first < 0) {
        for (int& k : m) k = -k;
        phase = -phase;
        if (f.isSine) sign = -1;
      }
      std::vector<PlainTerm> next;
      for (const PlainTerm& t : expanded) {
        auto with = [&](bool isSine, long double factor) {
          PlainTerm e = t;
          const auto scale = [&](double v) {
            return static_cast<double>(static_cast<long double>(v) * factor);
          };
          e.coefficients = {scale(t.coefficients.a), scale(t.coefficients.b),
                            scale(t.coefficients.c)};
          e.factors.push_back({isSine, m});
          next.push_back(e);
        };
        if (phase == 0) {
          with(f.isSine, sign);
        } else if (f.isSine) {
          with(true, sign * std::cos(phase));
          with(false, sign * std::sin(phase));
        } else {
          with(false, std::cos(phase));
          with(true, -std::sin(phase));
        }
      }
      expanded = next;
    }
    plain.insert(plain.end(), expanded.begin(), expanded.end());
  }
  return plain;
}

int Gcd(const Multiples& m) {
  int g = 0;
  for (int k : m) g = std::gcd(g, std::abs(k));
  return g;
}

// Where each sine and cosine comes from. The lane bases are the nine base angles and
// every combination the tables take more than once (2V, 3ζ, …): their multiples 1 to
// kMultiples are formed side by side in lanes by the recurrence
// sin kx = 2 cos x · sin (k−1)x − sin (k−2)x (and the same for the cosine). Any other
// combination is a sum of two or three multiples of lane bases, formed once by the
// angle-sum rule.
class TrigPlan {
 public:
  explicit TrigPlan(const std::vector<std::vector<PlainTerm>>& tables) {
    for (int i = 0; i < kBaseCount; ++i) {
      Multiples unit{};
      unit[i] = 1;
      bases_.push_back(unit);
    }
    std::vector<Multiples> wanted;
    for (const auto& terms : tables) {
      for (const PlainTerm& t : terms) {
        for (const Trig& f : t.factors) wanted.push_back(f.m);
      }
    }
    // Each combination taken at several multiples is a candidate; those taken at the
    // most multiples fill the lanes left after the nine base angles.
    std::map<Multiples, std::set<int>> taken;
    std::vector<Multiples> order;
    for (const Multiples& m : wanted) {
      const int g = Gcd(m);
      Multiples direction = m;
      for (int& k : direction) k /= g;
      if (!taken.contains(direction)) order.push_back(direction);
      taken[direction].insert(g);
    }
    std::vector<Multiples> candidates;
    for (const Multiples& d : order) {
      const bool isBase = std::find(bases_.begin(), bases_.end(), d) != bases_.end();
      if (!isBase && taken[d].size() >= 2) candidates.push_back(d);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [&](const Multiples& x, const Multiples& y) { return taken[x].size() > taken[y].size(); });
    for (const Multiples& d : candidates) {
      if (static_cast<int>(bases_.size()) == kLaneCapacity) break;
      bases_.push_back(d);
    }
    for (const Multiples& d : bases_) {
      if (taken.contains(d)) multiples_ = std::max(multiples_, *taken[d].rbegin());
    }
  }

  const std::vector<Multiples>& Bases() const { return bases_; }
  int MultipleCount() const { return multiples_; }

  // The slot of sin or cos of multiple k (1 ≤ k ≤ kMultiples) of lane base b.
  static int Slot(bool isSine, int k, int b) {
    return (k - 1) * 2 * kLaneCapacity + (isSine ? 0 : kLaneCapacity) + b;
  }

  // The expressions of the sine and cosine of m: a slot of the lanes, or a pair of
  // variables written to `code` the first time it is asked for.
  std::pair<std::string, std::string> Pair(const Multiples& m, std::ostream& code) {
    if (const auto found = pairs_.find(m); found != pairs_.end()) return found->second;
    std::pair<std::string, std::string> result;
    if (const auto [b, k] = AsMultiple(m); b >= 0) {
      const std::string s = "x[" + std::to_string(Slot(true, std::abs(k), b)) + "]";
      const std::string c = "x[" + std::to_string(Slot(false, std::abs(k), b)) + "]";
      result = {k < 0 ? "(-" + s + ")" : s, c};
    } else {
      const auto [first, rest] = Split(m);
      const auto [sa, ca] = Pair(first, code);
      const auto [sb, cb] = Pair(rest, code);
      const std::string name = std::to_string(count_++);
      code << "  [[maybe_unused]] const double s" << name << " = " << sa << " * " << cb << " + "
           << ca << " * " << sb << ";\n";
      code << "  [[maybe_unused]] const double c" << name << " = " << ca << " * " << cb << " - "
           << sa << " * " << sb << ";\n";
      result = {"s" + name, "c" + name};
    }
    pairs_[m] = result;
    return result;
  }

  std::string Value(const Trig& t, std::ostream& code) {
    const auto [s, c] = Pair(t.m, code);
    return t.isSine ? s : c;
  }

 private:
  // m as k times a lane base (b, k), or (−1, 0).
  std::pair<int, int> AsMultiple(const Multiples& m) const {
    for (int b = 0; b < static_cast<int>(bases_.size()); ++b) {
      for (int k = -multiples_; k <= multiples_; ++k) {
        if (k == 0) continue;
        bool equal = true;
        for (int i = 0; i < kBaseCount; ++i) equal = equal && m[i] == k * bases_[b][i];
        if (equal) return {b, k};
      }
    }
    return {-1, 0};
  }

  // m as a multiple of a lane base plus the rest, the rest itself a multiple of a
  // lane base where that is possible.
  std::pair<Multiples, Multiples> Split(const Multiples& m) const {
    std::pair<Multiples, Multiples> fallback;
    bool haveFallback = false;
    for (int b = 0; b < static_cast<int>(bases_.size()); ++b) {
      for (int k = -multiples_; k <= multiples_; ++k) {
        if (k == 0) continue;
        Multiples part{}, rest = m;
        for (int i = 0; i < kBaseCount; ++i) {
          part[i] = k * bases_[b][i];
          rest[i] -= part[i];
        }
        if (IsZero(rest)) continue;
        if (AsMultiple(rest).first >= 0) return {part, rest};
        // A part that takes a whole base angle out of the rest leaves fewer.
        if (!haveFallback && b < kBaseCount && m[b] == k) {
          fallback = {part, rest};
          haveFallback = true;
        }
      }
    }
    if (!haveFallback) Fail(0, "an argument the lane bases cannot form");
    return fallback;
  }

  std::vector<Multiples> bases_;
  int multiples_ = 2;
  std::map<Multiples, std::pair<std::string, std::string>> pairs_;
  int count_ = 0;
};

// The sum of one group of W tables, lane l holding table first + l: the terms
// gathered by their outer factor (the second one as written, or none), each
// outer factor multiplying the sum of its column factors times their coefficients.
struct GroupEntry {
  std::optional<Trig> column;       // none: the constant 1
  std::vector<Coefficients> lanes;  // W
};
struct GroupOuter {
  std::optional<Trig> outer;  // none: 1
  std::vector<GroupEntry> entries;
};

// The terms of the tables `members` (lane l: table members[l]) gathered by outer
// factor and column.
std::vector<GroupOuter> GroupOf(const std::vector<std::vector<PlainTerm>>& tables,
                                const std::vector<int>& members, int width) {
  std::vector<GroupOuter> outers;
  for (std::size_t lane = 0; lane < members.size(); ++lane) {
    for (const PlainTerm& term : tables[static_cast<std::size_t>(members[lane])]) {
      std::optional<Trig> outer, column;
      if (term.factors.size() == 2) {
        outer = term.factors[1];
        column = term.factors[0];
      } else if (term.factors.size() == 1) {
        column = term.factors[0];
      }
      auto o = std::find_if(outers.begin(), outers.end(),
                            [&](const GroupOuter& x) { return x.outer == outer; });
      if (o == outers.end()) o = outers.insert(outers.end(), GroupOuter{outer, {}});
      auto e = std::find_if(o->entries.begin(), o->entries.end(),
                            [&](const GroupEntry& x) { return x.column == column; });
      if (e == o->entries.end()) {
        e = o->entries.insert(o->entries.end(),
                              GroupEntry{column, std::vector<Coefficients>(width)});
      }
      Coefficients& sum = e->lanes[lane];
      sum.a += term.coefficients.a;
      sum.b += term.coefficients.b;
      sum.c += term.coefficients.c;
    }
  }
  return outers;
}

// The vector operations a group takes: one per entry, and one or two more for the
// entries with ν.
int GroupCost(const std::vector<std::vector<PlainTerm>>& tables, const std::vector<int>& members,
              int width) {
  int cost = 0;
  for (const GroupOuter& o : GroupOf(tables, members, width)) {
    cost += 1;
    for (const GroupEntry& e : o.entries) {
      cost += 1;
      if (std::any_of(e.lanes.begin(), e.lanes.end(),
                      [](const Coefficients& x) { return x.b != 0; })) {
        cost += 1;
      }
      if (std::any_of(e.lanes.begin(), e.lanes.end(),
                      [](const Coefficients& x) { return x.c != 0; })) {
        cost += 1;
      }
    }
  }
  return cost;
}

// The tables' order in the lanes: from the file's order, tables are exchanged between
// groups of `width` (or moved into the last group's free lanes) while that lowers the
// vector operations, so that tables with the same factors share their groups.
std::vector<std::vector<int>> LaneGroups(const std::vector<std::vector<PlainTerm>>& tables,
                                         const std::vector<int>& chosen, int width) {
  std::vector<std::vector<int>> groups;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (i % static_cast<std::size_t>(width) == 0) groups.emplace_back();
    groups.back().push_back(chosen[i]);
  }
  if (width == 1) return groups;
  std::vector<int> cost;
  for (const auto& g : groups) cost.push_back(GroupCost(tables, g, width));
  for (bool improved = true; improved;) {
    improved = false;
    for (std::size_t x = 0; x < groups.size(); ++x) {
      for (std::size_t y = x + 1; y < groups.size(); ++y) {
        for (std::size_t i = 0; i < groups[x].size(); ++i) {
          // Exchanges with each table of y, and a move into y's free lanes (j = size).
          for (std::size_t j = 0; j <= groups[y].size(); ++j) {
            std::vector<int> gx = groups[x], gy = groups[y];
            if (j < gy.size()) {
              std::swap(gx[i], gy[j]);
            } else if (static_cast<int>(gy.size()) < width) {
              gy.push_back(gx[i]);
              gx.erase(gx.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
              continue;
            }
            const int cx = gx.empty() ? 0 : GroupCost(tables, gx, width);
            const int cy = GroupCost(tables, gy, width);
            if (cx + cy < cost[x] + cost[y]) {
              groups[x] = gx;
              groups[y] = gy;
              cost[x] = cx;
              cost[y] = cy;
              improved = true;
            }
          }
        }
      }
    }
  }
  std::erase_if(groups, [](const std::vector<int>& g) { return g.empty(); });
  return groups;
}

// Where a table's sum goes in PlanetLaneSums: its row and lane.
struct Destination {
  int row = 0;
  int lane = 0;
};
constexpr std::string_view kRowNames[forecast::kPlanetSumCount] = {"A",      "B",      "deltaE",
                                                                   "deltaA", "deltaL", "deltaR"};

// The rows of PlanetLaneSums from the groups' sums (g0, g1, …), W lanes at a time:
// each W-lane piece gathered from the groups that hold its tables by one lane
// shuffle per group, into zeros where no table goes, and stored whole.
void WriteRows(const std::vector<std::vector<int>>& groups,
               const std::vector<Destination>& destinations, int width, std::ostream& code) {
  // groups[g][l]: the table in lane l of g, or −1.
  // (group, lane) of each (row, planet lane), or (−1, −1).
  std::vector<std::vector<std::pair<int, int>>> source(
      forecast::kPlanetSumCount,
      std::vector<std::pair<int, int>>(forecast::kPlanetSumLanes, {-1, -1}));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t l = 0; l < groups[g].size(); ++l) {
      if (groups[g][l] < 0) continue;
      const Destination& d = destinations[static_cast<std::size_t>(groups[g][l])];
      source[static_cast<std::size_t>(d.row)][static_cast<std::size_t>(d.lane)] = {
          static_cast<int>(g), static_cast<int>(l)};
    }
  }
  for (int row = 0; row < forecast::kPlanetSumCount; ++row) {
    const std::string name = "sums." + std::string(kRowNames[row]);
    for (int piece = 0; piece < forecast::kPlanetSumLanes; piece += width) {
      const auto& lanes = source[static_cast<std::size_t>(row)];
      auto at = [&](int i) { return lanes[static_cast<std::size_t>(piece + i)]; };
      if (width == 1) {
        const auto [g, l] = at(0);
        code << "    " << name << "[" << piece << "] = " << (g < 0 ? "0" : "g" + std::to_string(g))
             << ";\n";
        continue;
      }
      std::vector<int> used;
      for (int i = 0; i < width; ++i) {
        if (at(i).first >= 0 && std::find(used.begin(), used.end(), at(i).first) == used.end()) {
          used.push_back(at(i).first);
        }
      }
      code << "    {\n      V lanes = V{};\n";
      for (const int g : used) {
        code << "      lanes = __builtin_shufflevector(lanes, g" << g << ", ";
        for (int i = 0; i < width; ++i) {
          code << (i ? ", " : "") << (at(i).first == g ? width + at(i).second : i);
        }
        code << ");\n";
      }
      code << "      __builtin_memcpy(" << name << " + " << piece << ", &lanes, sizeof lanes);\n";
      code << "    }\n";
    }
  }
}

// The tables with phases, c·cos(aX + bY + φ) term by term, summed from their own
// arguments: each distinct argument of a planet is one lane, formed from the base
// angles by multiply-adds, its sine and cosine taken by lanes::SinCos, times the sine
// and cosine coefficients of each of the planet's tables (the phases taken into
// them), and added into one vector per row of PlanetLaneSums. A planet's arguments
// fill a few lanes (its slots) of as few vectors as let every planet have whole
// slots, and the slots are added into the planet's lane at the end, and that into
// the rows the groups have written (SumPhasedSeries).
struct ArgumentLane {
  Multiples m{};
  std::map<int, std::pair<double, double>> sinCos;  // by table: × sin, × cos
};

void WriteArgumentLanes(const std::vector<std::vector<PlainTerm>>& tables,
                        const std::vector<Destination>& destinations,
                        const std::vector<int>& onArguments, int width, std::ostream& arrays,
                        std::ostream& code) {
  if (width != forecast::kPlanetSumLanes) Fail(0, "argument lanes need whole rows");
  std::map<int, std::vector<ArgumentLane>> byPlanet;  // by planet lane
  std::vector<int> rows;
  for (const int t : onArguments) {
    const Destination& d = destinations[static_cast<std::size_t>(t)];
    if (std::find(rows.begin(), rows.end(), d.row) == rows.end()) rows.push_back(d.row);
    std::vector<ArgumentLane>& list = byPlanet[d.lane];
    for (const PlainTerm& term : tables[static_cast<std::size_t>(t)]) {
      if (term.factors.size() != 1 || term.coefficients.HasNu()) {
        Fail(0, "a term with a phase that is not a constant times one sine or cosine");
      }
      const Trig& f = term.factors[0];
      auto lane =
          std::find_if(list.begin(), list.end(), [&](const ArgumentLane& x) { return x.m == f.m; });
      if (lane == list.end()) lane = list.insert(list.end(), ArgumentLane{f.m, {}});
      auto& [sine, cosine] = lane->sinCos[t];
      (f.isSine ? sine : cosine) += term.coefficients.a;
    }
  }
  std::sort(rows.begin(), rows.end());
  auto slotsOf = [&](std::size_t count, int vectors) {
    return static_cast<int>((count + static_cast<std::size_t>(vectors) - 1) /
                            static_cast<std::size_t>(vectors));
  };
  int vectors = 1;
  for (;; ++vectors) {
    int slots = 0;
    for (const auto& [planet, list] : byPlanet) slots += slotsOf(list.size(), vectors);
    if (slots <= width) break;
  }
  // cells[v][lane]: the argument in that lane of vector v; slots[planet]: its lanes.
  std::vector<std::vector<const ArgumentLane*>> cells(
      static_cast<std::size_t>(vectors),
      std::vector<const ArgumentLane*>(static_cast<std::size_t>(width), nullptr));
  std::map<int, std::vector<int>> slots;
  int next = 0;
  for (const auto& [planet, list] : byPlanet) {
    const int k = slotsOf(list.size(), vectors);
    for (std::size_t i = 0; i < list.size(); ++i) {
      cells[i / static_cast<std::size_t>(k)]
           [static_cast<std::size_t>(next) + i % static_cast<std::size_t>(k)] = &list[i];
    }
    for (int j = 0; j < k; ++j) slots[planet].push_back(next + j);
    next += k;
  }
  auto tableAt = [&](int row, int planet) {
    for (const int t : onArguments) {
      const Destination& d = destinations[static_cast<std::size_t>(t)];
      if (d.row == row && d.lane == planet) return t;
    }
    return -1;
  };

  std::vector<double> multiples, sines, cosines;
  auto offset = [](const std::vector<double>& v) { return std::to_string(v.size()); };
  for (const int row : rows) code << "    V " << kRowNames[row] << "Lanes = V{};\n";
  for (int v = 0; v < vectors; ++v) {
    const auto& lanes = cells[static_cast<std::size_t>(v)];
    code << "    {\n      // arguments:";
    for (const ArgumentLane* lane : lanes) {
      code << " ";
      if (lane == nullptr) {
        code << "-";
        continue;
      }
      bool first = true;
      for (int i = 0; i < kBaseCount; ++i) {
        if (lane->m[i] == 0) continue;
        if (!first || lane->m[i] < 0) code << (lane->m[i] < 0 ? "-" : "+");
        if (std::abs(lane->m[i]) != 1) code << std::abs(lane->m[i]);
        code << kBaseNames[i];
        first = false;
      }
    }
    code << "\n      const V argument = ";
    bool first = true;
    for (int i = 0; i < kBaseCount; ++i) {
      if (std::none_of(lanes.begin(), lanes.end(),
                       [&](const ArgumentLane* x) { return x != nullptr && x->m[i] != 0; })) {
        continue;
      }
      code << (first ? "" : " +\n                       ") << "Lane<V>(kMultiple" << width << " + "
           << offset(multiples) << ") * base[" << i << "]";
      for (const ArgumentLane* lane : lanes) multiples.push_back(lane ? lane->m[i] : 0);
      first = false;
    }
    code << ";\n      const lanes::SinCosOf<V> sc = lanes::SinCos<lanes::LaneOps<V>>(argument);\n";
    for (const int row : rows) {
      code << "      " << kRowNames[row] << "Lanes += Lane<V>(kSine" << width << " + "
           << offset(sines) << ") * sc.s + Lane<V>(kCosine" << width << " + " << offset(cosines)
           << ") * sc.c;\n";
      for (int l = 0; l < width; ++l) {
        const ArgumentLane* lane = lanes[static_cast<std::size_t>(l)];
        std::pair<double, double> sc{0, 0};
        if (lane != nullptr) {
          int planet = -1;
          for (const auto& [p, s] : slots) {
            if (std::find(s.begin(), s.end(), l) != s.end()) planet = p;
          }
          const auto found = lane->sinCos.find(tableAt(row, planet));
          if (found != lane->sinCos.end()) sc = found->second;
        }
        sines.push_back(sc.first);
        cosines.push_back(sc.second);
      }
    }
    code << "    }\n";
  }
  // Each planet's slots added into its own lane (lane `width` of the shuffles: 0).
  std::size_t maxSlots = 0;
  for (const auto& [planet, s] : slots) maxSlots = std::max(maxSlots, s.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = rows[r];
    code << "    const V " << kRowNames[row] << "Sums =";
    for (std::size_t j = 0; j < maxSlots; ++j) {
      code << (j ? " +\n       " : "") << " __builtin_shufflevector(" << kRowNames[row]
           << "Lanes, V{}, ";
      for (int l = 0; l < width; ++l) {
        const auto s = slots.find(l);
        const bool has = s != slots.end() && j < s->second.size();
        code << (l ? ", " : "") << (has ? s->second[j] : width);
      }
      code << ")";
    }
    code << ";\n";
    // Added into the row, where the groups left 0 in these planets' lanes.
    const std::string name = "sums." + std::string(kRowNames[row]);
    code << "    {\n      V row = Lane<V>(" << name << ");\n      row += " << kRowNames[row]
         << "Sums;\n      __builtin_memcpy(" << name << ", &row, sizeof row);\n    }\n";
  }
  auto array = [&](const char* name, const std::vector<double>& values) {
    arrays << "    static constexpr double k" << name << width << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
      arrays << (i % 4 == 0 ? "\n        " : " ") << Number(values[i]) << ",";
    }
    arrays << "};\n";
  };
  array("Multiple", multiples);
  array("Sine", sines);
  array("Cosine", cosines);
}

void WriteGroups(const std::vector<std::vector<PlainTerm>>& tables,
                 const std::vector<Destination>& destinations, const std::vector<int>& onArguments,
                 int width, TrigPlan& plan, std::ostream& out, std::ostream& phased) {
  std::ostringstream code;
  std::vector<double> a, b, c;
  std::vector<int> chosen;
  for (int t = 0; t < static_cast<int>(tables.size()); ++t) {
    if (std::find(onArguments.begin(), onArguments.end(), t) == onArguments.end()) {
      chosen.push_back(t);
    }
  }
  const std::vector<std::vector<int>> groups = LaneGroups(tables, chosen, width);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<int>& members = groups[g];
    const std::vector<GroupOuter> outers = GroupOf(tables, members, width);
    code << "    V g" << g << ";  // lanes:";
    for (const int t : members) {
      code << " " << kRowNames[destinations[static_cast<std::size_t>(t)].row] << "["
           << destinations[static_cast<std::size_t>(t)].lane << "]";
    }
    code << "\n    {\n      V sum = V{};\n";
    for (const GroupOuter& o : outers) {
      std::vector<std::string> terms;
      for (const GroupEntry& e : o.entries) {
        const bool nu = std::any_of(e.lanes.begin(), e.lanes.end(),
                                    [](const Coefficients& x) { return x.HasNu(); });
        const bool nu2 = std::any_of(e.lanes.begin(), e.lanes.end(),
                                     [](const Coefficients& x) { return x.c != 0; });
        std::string coefficient =
            "Lane<V>(kA" + std::to_string(width) + " + " + std::to_string(a.size()) + ")";
        for (const Coefficients& x : e.lanes) a.push_back(x.a);
        if (nu) {
          std::string nuPart =
              "Lane<V>(kB" + std::to_string(width) + " + " + std::to_string(b.size()) + ")";
          for (const Coefficients& x : e.lanes) b.push_back(x.b);
          if (nu2) {
            nuPart += " + nu * Lane<V>(kC" + std::to_string(width) + " + " +
                      std::to_string(c.size()) + ")";
            for (const Coefficients& x : e.lanes) c.push_back(x.c);
          }
          coefficient = "(" + coefficient + " + nu * (" + nuPart + "))";
        }
        terms.push_back(e.column ? coefficient + " * " + plan.Value(*e.column, out) : coefficient);
      }
      // Up to four partial sums, so that the additions of a long sum do not wait for
      // each other.
      const std::size_t partCount = std::clamp<std::size_t>(terms.size() / 4, 1, 4);
      std::vector<std::string> parts(partCount);
      for (std::size_t i = 0; i < terms.size(); ++i) {
        std::string& part = parts[i % partCount];
        part += (part.empty() ? "" : " +\n                 ") + terms[i];
      }
      while (parts.size() > 1) {
        std::vector<std::string> paired;
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
          paired.push_back("(" + parts[i] + ") + (" + parts[i + 1] + ")");
        }
        if (parts.size() % 2 == 1) paired.push_back(parts.back());
        parts = paired;
      }
      const std::string& acc = parts[0];
      if (o.outer) {
        code << "      sum += (" << acc << ") *\n             " << plan.Value(*o.outer, out)
             << ";\n";
      } else {
        code << "      sum += " << acc << ";\n";
      }
    }
    code << "      g" << g << " = sum;\n    }\n";
  }
  if (!onArguments.empty()) {
    std::ostringstream arguments;
    WriteArgumentLanes(tables, destinations, onArguments, width, phased, arguments);
    phased << arguments.str();
  }
  WriteRows(groups, destinations, width, code);
  auto array = [&](const char* name, const std::vector<double>& values) {
    out << "    static constexpr double k" << name << width << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
      out << (i % 4 == 0 ? "\n        " : " ") << Number(values[i]) << ",";
    }
    if (values.empty()) out << "0";
    out << "};\n";
  };
  array("A", a);
  array("B", b);
  array("C", c);
  out << code.str();
}

void WriteLanes(const std::vector<Table>& tables, std::ostream& out) {
  // Each table in the units of its row of PlanetLaneSums (its coefficients divided by
  // the table's units), and Uranus' axis term as one more table of one term.
  if (tables.size() != static_cast<std::size_t>(forecast::kSeriesCount)) {
    Fail(0, "expected " + std::to_string(forecast::kSeriesCount) + " series");
  }
  std::vector<std::vector<PlainTerm>> plain;
  std::vector<Destination> destinations;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const forecast::SeriesPlace& place = forecast::kSeriesPlaces[t];
    std::vector<PlainTerm> terms = PlainTerms(tables[t]);
    for (PlainTerm& term : terms) {
      term.coefficients = {term.coefficients.a / place.units, term.coefficients.b / place.units,
                           term.coefficients.c / place.units};
    }
    plain.push_back(terms);
    destinations.push_back({static_cast<int>(place.sum), place.lane});
  }
  Multiples h = SymbolMultiples("kH");  // as S − 2G, the first multiple positive
  for (int& m : h) m = -m;
  plain.push_back({{{forecast::kUranusAxisPerCosH, 0, 0}, {{false, h}}}});
  destinations.push_back(
      {static_cast<int>(forecast::kUranusAxisPlace.sum), forecast::kUranusAxisPlace.lane});
  std::vector<int> phased;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const bool hasPhase =
        std::any_of(tables[t].terms.begin(), tables[t].terms.end(), [](const Term& term) {
          return std::any_of(term.factors.begin(), term.factors.end(),
                             [](const ::Factor& f) { return !f.phase.empty(); });
        });
    if (hasPhase) phased.push_back(static_cast<int>(t));
  }
  TrigPlan plan(plain);
  const std::vector<Multiples>& bases = plan.Bases();
  const int k = plan.MultipleCount();

  out << "// Generated by generate_series from perturbation-series.tsv. Do not edit.\n"
         "//\n"
         "// Every table summed at once, in lanes of W tables side by side (W = 1, 4 or 8,\n"
         "// the width of V: double or a GCC vector of doubles). Each table is the sum of\n"
         "// (a + b·ν + c·ν²) times products of sines and cosines; signs and phases are\n"
         "// taken into a, b and c, and so are the units of the rows of PlanetLaneSums,\n"
         "// where the groups' lanes are shuffled into the planets' lanes at the end.\n"
         "// Included by each instruction set's file: everything here has internal\n"
         "// linkage.\n"
         "#pragma once\n\n"
         "#include \"astro/ephemeris/ephemeris_lane_kernel.h\"\n"
         "#include \"astro/ephemeris/perturbation_series.h\"\n\n"
         "namespace forecast {\nnamespace {\n\n";
  out << "static_assert(kSeriesLaneCapacity == " << kLaneCapacity << ");\n";
  out << "inline constexpr int kSeriesLaneBases = " << bases.size() << ";\n\n";
  out << "// The angles of the lane bases, radians, from the nine base angles.\n"
         "inline void SeriesLaneAngles(const double base[kSeriesBaseAngles],\n"
         "                             double angle[kSeriesLaneCapacity]) {\n";
  for (std::size_t b = 0; b < static_cast<std::size_t>(kLaneCapacity); ++b) {
    std::string sum;
    if (b < bases.size()) {
      for (int i = 0; i < kBaseCount; ++i) {
        const int m = bases[b][i];
        if (m == 0) continue;
        std::string part = "base[" + std::to_string(i) + "]";
        if (std::abs(m) != 1) part = std::to_string(std::abs(m)) + " * " + part;
        if (sum.empty()) {
          sum = (m < 0 ? "-" : "") + part;
        } else {
          sum += (m < 0 ? " - " : " + ") + part;
        }
      }
    } else {
      sum = "0";
    }
    out << "  angle[" << b << "] = " << sum << ";";
    if (b < bases.size()) {
      out << "  //";
      for (int i = 0; i < kBaseCount; ++i) {
        if (bases[b][i] != 0) out << " " << bases[b][i] << kBaseNames[i];
      }
    }
    out << "\n";
  }
  out << "}\n\n";
  // The same combinations as a table, for code that forms the angles side by side.
  out << "// The lane bases as whole multiples of the nine base angles (row: lane base).\n"
         "inline constexpr signed char kSeriesLaneMultiples[kSeriesLaneCapacity]"
         "[kSeriesBaseAngles] = {\n";
  for (std::size_t b = 0; b < static_cast<std::size_t>(kLaneCapacity); ++b) {
    out << "    {";
    for (int i = 0; i < kBaseCount; ++i) {
      out << (i > 0 ? ", " : "") << (b < bases.size() ? bases[b][i] : 0);
    }
    out << "},\n";
  }
  out << "};\n\n";

  out << "template <class V>\n"
         "inline V Lane(const double* p) {\n"
         "  V v;\n"
         "  __builtin_memcpy(&v, p, sizeof v);\n"
         "  return v;\n"
         "}\n\n";
  out << "// The tables summed side by side, all of them but, with eight lanes, those that\n"
         "// SumPhasedSeries adds after: base, the nine base angles (SeriesBaseAngle); sine,\n"
         "// cosine: those of the lane bases.\n"
         "template <class V>\n"
         "inline void SumSeriesGroups(const double* sine, const double* cosine, double nu,\n"
         "                            PlanetLaneSums& sums) {\n"
         "  constexpr int W = static_cast<int>(sizeof(V) / sizeof(double));\n"

         "  // x[(k − 1)·2·"
      << kLaneCapacity << " + b] = sin kb, " << kLaneCapacity
      << " further cos kb, for lane base b.\n"
         "  alignas(64) double x["
      << 2 * k * kLaneCapacity
      << "];\n"
         "  for (int j = 0; j < kSeriesLaneBases; j += W) {\n"
         "    const V s1 = Lane<V>(sine + j);\n"
         "    const V c1 = Lane<V>(cosine + j);\n"
         "    const V twoC = c1 + c1;\n"
         "    V sPrevious = s1, cPrevious = c1;\n"
         "    V s = twoC * s1, c = twoC * c1 - 1;\n"
         "    __builtin_memcpy(x + j, &s1, sizeof s1);\n"
         "    __builtin_memcpy(x + "
      << kLaneCapacity
      << " + j, &c1, sizeof c1);\n"
         "    for (int k = 2;; ++k) {\n"
         "      __builtin_memcpy(x + (k - 1) * "
      << 2 * kLaneCapacity
      << " + j, &s, sizeof s);\n"
         "      __builtin_memcpy(x + (k - 1) * "
      << 2 * kLaneCapacity << " + " << kLaneCapacity
      << " + j, &c, sizeof c);\n"
         "      if (k == "
      << k
      << ") break;\n"
         "      const V sNext = twoC * s - sPrevious, cNext = twoC * c - cPrevious;\n"
         "      sPrevious = s;\n"
         "      cPrevious = c;\n"
         "      s = sNext;\n"
         "      c = cNext;\n"
         "    }\n"
         "  }\n";
  // Every sine and cosine the tables take that is not a lane, formed once up front.
  for (const auto& terms : plain) {
    for (const PlainTerm& t : terms) {
      for (const Trig& f : t.factors) plan.Pair(f.m, out);
    }
  }
  std::ostringstream phasedCode;
  for (const int width : kWidths) {
    out << "  " << (width == kWidths[0] ? "" : "} else ") << "if constexpr (W == " << width
        << ") {\n";
    WriteGroups(plain, destinations, width == kArgumentWidth ? phased : std::vector<int>{}, width,
                plan, out, phasedCode);
  }
  out << "  }\n}\n\n";
  out << "// The tables with phases, with eight lanes summed from their own arguments and\n"
         "// added into the rows SumSeriesGroups has written (with fewer lanes nothing is\n"
         "// left to add). Nothing else waits for them until the very end.\n"
         "template <class V>\n"
         "inline void SumPhasedSeries([[maybe_unused]] const double* base,\n"
         "                            [[maybe_unused]] PlanetLaneSums& sums) {\n"
         "  constexpr int W = static_cast<int>(sizeof(V) / sizeof(double));\n"
         "  if constexpr (W == "
      << kArgumentWidth << ") {\n"
      << phasedCode.str() << "  }\n}\n\n";
  out << "// Every table: SumSeriesGroups, then SumPhasedSeries.\n"
         "template <class V>\n"
         "inline void SumAllSeries(const double* base, const double* sine, const double* cosine,\n"
         "                         double nu, PlanetLaneSums& sums) {\n"
         "  SumSeriesGroups<V>(sine, cosine, nu, sums);\n"
         "  SumPhasedSeries<V>(base, sums);\n"
         "}\n\n}  // namespace\n}  // namespace forecast\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_series <input.tsv> <tables.cpp> <lanes.h>\n";
    return 2;
  }
  inputName = argv[1];
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 1;
  }
  const std::vector<Table> tables = ReadTables(in);
  std::ostringstream tablesText;
  WriteTables(tables, tablesText);
  tablesText << "}  // namespace forecast\n";
  std::ostringstream lanesText;
  WriteLanes(tables, lanesText);

  // Write beside each target and rename, so that a failed run leaves no partial file.
  for (const auto& [output, text] :
       {std::pair<std::string, std::string>{argv[2], tablesText.str()},
        std::pair<std::string, std::string>{argv[3], lanesText.str()}}) {
    const std::string temporary = output + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out.flush()) {
        std::cerr << temporary << ": cannot write\n";
        return 1;
      }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
      std::cerr << output << ": cannot replace\n";
      return 1;
    }
  }
  return 0;
}
