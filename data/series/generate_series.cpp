// Turns perturbation-series.tsv into the C++ term tables of the forecast ephemeris,
// and into straight-line code that sums all the tables at once: every distinct sine
// and cosine is formed once, from the nine base angles, by the multiple-angle
// recurrence and the angle-sum rule, and shared between the tables.
//
//   generate_series <input.tsv> <output.cpp>
//
// Each row is one term: series, term number, factor, constant, × ν, × ν². The factor
// is "1" or a product "sin ζ · cos 2Q" of sines and cosines whose argument is a
// multiple of a symbol or a parenthesised sum such as "5M₂ − 3M₁ + 10.137°". Anything
// that does not parse ends the generator with the line number and a non-zero status,
// and no output is written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/units.h"
#include "platform/cp866.h"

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

  bool IsDigitAt(std::size_t i) const { return i < text_.size() && dos::IsDigit(text_[i]); }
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
         "#include \"forecast/perturbation_series.h\"\n\n"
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

// ---------------------------------------------------------------- straight-line code

// The base angles, in the order of SeriesBase (P, Q, S, G, M, M₁, M₂, M₄, M₅), and
// each symbol as whole multiples of them (the sums PerturbationSymbols forms).
constexpr int kBaseCount = 9;
using Multiples = std::array<int, kBaseCount>;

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

// Arguments the ephemeris needs besides the tables: Mars's long-period term
// 3M₅ − 8M₄ + 4M and Uranus's H.
struct ExtraArgument {
  std::string_view field;
  Multiples multiples;
};
constexpr ExtraArgument kExtraArguments[] = {
    {"marsArgument", {0, 0, 0, 0, 4, 0, 0, -8, 3}},
    {"h", {0, 0, -1, 2, 0, 0, 0, 0, 0}},
};

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

class CodeWriter {
 public:
  explicit CodeWriter(std::ostream& out) : out_(out) {}

  // The variable pair "sN"/"cN" holding the sine and cosine of the multiples.
  std::string Pair(const Multiples& m) {
    if (const auto found = pairs_.find(m); found != pairs_.end()) return found->second;
    int last = kBaseCount - 1;
    while (last >= 0 && m[last] == 0) --last;
    if (last < 0) Fail(0, "an argument without a symbol");
    Multiples rest = m;
    rest[last] = 0;
    const bool single = std::all_of(rest.begin(), rest.end(), [](int k) { return k == 0; });
    const std::string name = NewName();
    if (single) {
      const int k = m[last];
      if (k < 0) {
        Multiples positive = m;
        positive[last] = -k;
        const std::string p = Pair(positive);
        Emit(name, "-s" + p, "c" + p);
      } else if (k == 1) {
        Emit(name, "base.sin[" + std::to_string(last) + "]",
             "base.cos[" + std::to_string(last) + "]");
      } else {
        // sin kx = 2 cos x · sin (k−1)x − sin (k−2)x, and the same for the cosine.
        Multiples one = m, previous = m, beforePrevious = m;
        one[last] = 1;
        previous[last] = k - 1;
        beforePrevious[last] = k - 2;
        const std::string p1 = Pair(one);
        const std::string pk1 = Pair(previous);
        if (k == 2) {
          Emit(name, "2 * c" + p1 + " * s" + p1, "2 * c" + p1 + " * c" + p1 + " - 1");
        } else {
          const std::string pk2 = Pair(beforePrevious);
          Emit(name, "2 * c" + p1 + " * s" + pk1 + " - s" + pk2,
               "2 * c" + p1 + " * c" + pk1 + " - c" + pk2);
        }
      }
    } else {
      Multiples lastPart{};
      lastPart[last] = m[last];
      const std::string a = Pair(rest);
      const std::string b = Pair(lastPart);
      Emit(name, "s" + a + " * c" + b + " + c" + a + " * s" + b,
           "c" + a + " * c" + b + " - s" + a + " * s" + b);
    }
    pairs_[m] = name;
    return name;
  }

  // The sine or cosine of a factor, with its phase.
  std::string Factor(const ::Factor& f) {
    Multiples m{};
    for (const Part& part : f.parts) {
      const Multiples b = SymbolMultiples(part.symbol);
      for (int i = 0; i < kBaseCount; ++i) m[i] += part.multiple * b[i];
    }
    const std::string p = Pair(m);
    if (f.phase.empty()) return (f.isSine ? "s" : "c") + p;
    const auto key = std::make_pair(p, f.phase);
    auto found = phased_.find(key);
    if (found == phased_.end()) {
      // The phase is turned into radians as the tables' evaluation does: degrees / ρ.
      const double radians =
          std::strtod(f.phase.c_str(), nullptr) / astro::kForecastUnits.degreesPerRadian;
      const long double r = radians;
      const std::string cp = Number(static_cast<double>(std::cos(r)));
      const std::string sp = Number(static_cast<double>(std::sin(r)));
      const std::string name = NewName();
      Emit(name, "s" + p + " * " + cp + " + c" + p + " * " + sp,
           "c" + p + " * " + cp + " - s" + p + " * " + sp);
      found = phased_.emplace(key, name).first;
    }
    return (f.isSine ? "s" : "c") + found->second;
  }

 private:
  std::string NewName() { return std::to_string(count_++); }
  void Emit(const std::string& name, const std::string& sine, const std::string& cosine) {
    out_ << "  [[maybe_unused]] const double s" << name << " = " << sine << ";\n";
    out_ << "  [[maybe_unused]] const double c" << name << " = " << cosine << ";\n";
  }

  std::ostream& out_;
  std::map<Multiples, std::string> pairs_;
  std::map<std::pair<std::string, std::string>, std::string> phased_;
  int count_ = 0;
};

void WriteCode(const std::vector<Table>& tables, std::ostream& out) {
  out << "// Every table summed at once. Each term adds (constant + nu·ν + nu2·ν²) times\n"
         "// its factors, as EvaluateSeries does.\n"
         "void EvaluateAllSeries(const SeriesBase& base, SeriesSums& sums) {\n"
         "  const double nu = base.nu;\n"
         "  const double nu2 = nu * nu;\n";
  CodeWriter writer(out);
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const Table& table = tables[t];
    out << "  // " << table.name << "\n";
    std::vector<std::string> terms;
    for (const Term& term : table.terms) {
      std::string coefficient = term.constant;
      if (term.nu != "0") coefficient += " + " + term.nu + " * nu";
      if (term.nu2 != "0") coefficient += " + " + term.nu2 + " * nu2";
      std::string value = "(" + coefficient + ")";
      for (const ::Factor& f : term.factors) value += " * " + writer.Factor(f);
      terms.push_back(value);
    }
    // Four partial sums, so that the additions of a long table do not wait for each
    // other; they differ from the sum in file order only in the last bits.
    out << "  {\n    double part[4] = {0, 0, 0, 0};\n";
    for (std::size_t i = 0; i < terms.size(); ++i) {
      out << "    part[" << i % 4 << "] += " << terms[i] << ";\n";
    }
    out << "    sums.value[" << t << "] = (part[0] + part[1]) + (part[2] + part[3]);\n  }\n";
  }
  for (const ExtraArgument& extra : kExtraArguments) {
    const std::string p = writer.Pair(extra.multiples);
    out << "  sums." << extra.field << "Sin = s" << p << ";\n";
    out << "  sums." << extra.field << "Cos = c" << p << ";\n";
  }
  out << "}\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_series <input.tsv> <output.cpp>\n";
    return 2;
  }
  inputName = argv[1];
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 1;
  }
  const std::vector<Table> tables = ReadTables(in);
  std::ostringstream text;
  WriteTables(tables, text);
  WriteCode(tables, text);
  text << "}  // namespace forecast\n";

  // Write beside the target and rename, so that a failed run leaves no partial file.
  const std::string output = argv[2];
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out.flush()) {
      std::cerr << temporary << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot replace\n";
    return 1;
  }
  return 0;
}
