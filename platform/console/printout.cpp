#include "platform/console/printout.h"

#include <algorithm>
#include <vector>

namespace prn {

void PrintoutMoveToColumn(Printout& p, int column) {
  if (column < p.column) PrintoutEndLine(p);
  if (column > p.column) {
    p.text.append(static_cast<std::size_t>(column - p.column), ' ');
    p.column = column;
  }
}

// Only printable text and line ends reach the paper: a text file's Esc sequences,
// form feeds or a printer-language header must not drive the printer. A tab is
// printed as a blank; every other control code is left out.
void PrintoutWrite(Printout& p, std::string_view cp866) {
  for (const char c : cp866) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      p.text += c;
      p.column = 1;
    } else if (c == '\t') {
      p.text += ' ';
      ++p.column;
    } else if (code >= 0x20 && code != 0x7F) {
      p.text += c;
      ++p.column;
    }
  }
}

namespace {

// One line (without its line end) broken into lines of at most `width` characters.
void BreakLine(std::string_view line, std::size_t width, std::vector<std::string>& out) {
  const std::size_t indent = std::min(line.find_first_not_of(' '), width / 2);
  std::string_view rest = line;
  std::string lead;
  while (lead.size() + rest.size() > width) {
    const std::size_t room = width - lead.size();
    std::size_t cut = rest.substr(0, room + 1).rfind(' ');
    if (cut == std::string_view::npos || cut <= rest.find_first_not_of(' ')) cut = room;
    std::string_view part = rest.substr(0, cut);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    out.push_back(lead + std::string(part));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    lead.assign(indent == std::string_view::npos ? 0 : indent, ' ');
    if (rest.empty()) return;
  }
  out.push_back(lead + std::string(rest));
}

std::string PageNumberLine(int page, std::size_t width) {
  const std::string number = "- " + std::to_string(page) + " -";
  return std::string(number.size() < width ? (width - number.size()) / 2 : 0, ' ') + number;
}

}  // namespace

std::string PaperLayout(std::string_view text, int width, int pageLines) {
  const auto columns = static_cast<std::size_t>(width < 8 ? 8 : width);
  const int textLines = pageLines < 3 ? 1 : pageLines - 2;  // an empty line, the number
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    BreakLine(line, columns, lines);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  std::string paper;
  int page = 1;
  for (std::size_t first = 0; first < lines.size(); first += static_cast<std::size_t>(textLines)) {
    if (page > 1) paper += '\f';
    int written = 0;
    for (std::size_t i = first; i < lines.size() && written < textLines; ++i, ++written) {
      paper += lines[i] + "\r\n";
    }
    for (; written < textLines + 1; ++written) paper += "\r\n";
    paper += PageNumberLine(page++, columns) + "\r\n";
  }
  return paper;
}

void PrintoutEndLine(Printout& p) {
  p.text += "\r\n";
  p.column = 1;
}

}  // namespace prn
