/*
 * Text helpers for the build tools, which report bad input by throwing std::runtime_error. Bytes
 * come in through ReadFile, are cut into lines and then tab-separated cells, and cells become
 * numbers or CP866 text; Literal and WriteFile serve the output side. The functions share no
 * state, so they can be called in any order.
 */
#include "data/tools/cp866_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/cp866.h"

namespace datatools {

std::string ToCp866(std::string_view utf8) {
  std::string out;
  // Each character yields one CP866 byte, so the UTF-8 length is an upper bound.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t c = dos::DecodeUtf8(utf8, i);
    // A U+FFFD actually written in the source is rejected here too.
    if (c == 0xFFFD) throw std::runtime_error("bad UTF-8 sequence in source text");
    const int code = dos::UnicodeToCp866(c);
    if (code < 0) {
      throw std::runtime_error("character without a CP866 code: '" +
                               std::string(utf8.substr(start, i - start)) + "'");
    }
    out.push_back(static_cast<char>(code));
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // Stepping past the line end means "a\n" gives one line, while "a\n\nb" keeps the empty one
    // between.
    start = end + 1;
  }
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string Literal(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Unsigned, so that bytes from 0x80 up give octal digits 0 to 3 in front: 0x80 becomes \200.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      out += '\\';
      out += static_cast<char>('0' + ((b >> 6) & 7));
      out += static_cast<char>('0' + ((b >> 3) & 7));
      out += static_cast<char>('0' + (b & 7));
    }
  }
  return out + "\"";
}

// Empty cells are kept, so column counts hold: "a\t" gives two cells and an empty line gives one.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find('\t', start);
    if (end == std::string_view::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> TableLines(std::string_view text) {
  std::vector<std::string> out;
  for (auto& line : SplitLines(text)) {
    if (line.empty() || line[0] == '#') continue;
    out.push_back(std::move(line));
  }
  return out;
}

double CellNumber(const std::string& where, const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // A partly read cell such as "12x" stops at 2 of 3 characters and falls through to the throw.
    if (used == text.size()) return value;
  } catch (const std::logic_error&) {
  }
  throw std::runtime_error(where + ": not a number: '" + text + "'");
}

int CellInteger(const std::string& where, const std::string& text) {
  const double value = CellNumber(where, text);
  // The range is tested before the cast, which is undefined for values outside int; the negated
  // form also rejects NaN. "1e3" passes as 1000, "2.5" fails the round trip.
  if (!(value >= -2147483648.0 && value <= 2147483647.0) ||
      value != static_cast<double>(static_cast<int>(value))) {
    throw std::runtime_error(where + ": not an integer: '" + text + "'");
  }
  return static_cast<int>(value);
}

std::string ReadFile(const std::string& path) {
  // Binary mode leaves CR LF intact for SplitLines to handle.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("write failed: " + path);
}

}  // namespace datatools
