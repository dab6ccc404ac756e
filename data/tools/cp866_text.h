// Strict UTF-8 to CP866 conversion for the data sources: a character that has no
// CP866 code is an error in the source, not a '?' in the delivered file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatools {

// Throws std::runtime_error naming the offending character.
std::string ToCp866(std::string_view utf8);

// Splits a text into lines; CR LF and LF both end a line, a last line without a
// line end still counts.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each ended by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// A C++ string literal of the bytes: printable ASCII as it is, every other byte as
// a three-digit octal escape (which no following digit can lengthen).
std::string Literal(std::string_view bytes);

// Splits a line at tab characters.
std::vector<std::string> SplitTabs(std::string_view line);

// Lines of a readable table: blank lines and lines starting with '#' left out.
std::vector<std::string> TableLines(std::string_view text);

// A whole cell of a source as a number or as an integer, nothing before or after
// it. Throws std::runtime_error "<where>: not a number: '<text>'" (or "not an
// integer").
double CellNumber(const std::string& where, const std::string& text);
int CellInteger(const std::string& where, const std::string& text);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace datatools
