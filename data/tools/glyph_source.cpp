/*
 * Converts text bitmaps into a file of packed image records, and writes such bitmaps back out as
 * text. ParseGlyphSource checks the source line by line and fills a GlyphSheet that holds just the
 * drawn glyphs. EncodeGlyphFile has RecordPixels expand that sparse list into one bitmap per
 * record, then packs them in record order. FormatGlyphSource goes the other way, so PixelChar and
 * PixelValue must stay inverses of each other.
 */
#include "data/tools/glyph_source.h"

#include <sstream>
#include <stdexcept>

#include "data/tools/cp866_text.h"
#include "platform/image_block.h"

namespace datatools {

namespace {

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw std::runtime_error("glyph source line " + std::to_string(line) + ": " + what);
}

// Two spellings may share a value: '.' and '0' both give 0, and '#', 'f' and 'F' give 15. The -1
// for other characters is turned into an error by the caller.
int PixelValue(char c) {
  if (c == '.') return 0;
  if (c == '#') return 15;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value must be 0..15, since it indexes the digit string directly.
char PixelChar(int value) {
  if (value == 0) return '.';
  if (value == 15) return '#';
  return "0123456789abcdef"[value];
}

int ParseNumber(std::size_t line, const std::string& token) {
  return CellInteger("glyph source line " + std::to_string(line), token);
}

}  // namespace

GlyphSheet ParseGlyphSource(std::string_view text) {
  const auto lines = SplitLines(text);
  GlyphSheet sheet;
  // Index of the next unread line. It is advanced both here in the outer loop and in the bitmap
  // loop below.
  std::size_t i = 0;
  auto words = [](const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  while (i < lines.size()) {
    const std::string& line = lines[i];
    const std::size_t number = i + 1;
    ++i;
    // A row of pixels may also begin with '#', but it does not reach this test, because the bitmap
    // loop has already consumed it.
    if (line.empty() || line[0] == '#') continue;
    const auto w = words(line);
    if (w[0] == "size" && w.size() == 3) {
      sheet.width = ParseNumber(number, w[1]);
      sheet.height = ParseNumber(number, w[2]);
      if (sheet.width < 1 || sheet.height < 1) Fail(number, "bad size");
    } else if (w[0] == "records" && w.size() == 2) {
      sheet.records = ParseNumber(number, w[1]);
    } else if (w[0] == "glyph" && w.size() >= 2) {
      // The height says how many of the following lines are bitmap rows, and the record count
      // bounds the index, so both must be known before the first glyph. A width of 0 means no size
      // line was read, as smaller sizes than 1 are refused.
      if (sheet.width == 0 || sheet.records == 0) Fail(number, "glyph before size and records");
      Glyph glyph;
      glyph.index = ParseNumber(number, w[1]);
      if (glyph.index < 0 || glyph.index >= sheet.records) Fail(number, "record out of range");
      for (const auto& g : sheet.glyphs) {
        if (g.index == glyph.index) Fail(number, "record drawn twice");
      }
      {
        // The header is read again from the raw line because splitting into words would lose
        // blanks inside the name. "glyph 5  a b" leaves "  a b" after the two reads, trimmed to "a
        // b"; a header without a name gives an empty one.
        std::istringstream in(line);
        std::string keyword, index;
        in >> keyword >> index;
        std::getline(in, glyph.name);
        const std::size_t first = glyph.name.find_first_not_of(' ');
        glyph.name = first == std::string::npos ? std::string() : glyph.name.substr(first);
      }
      // i already stands on the line after the header and moves with y, so the outer loop resumes
      // just behind the bitmap.
      for (int y = 0; y < sheet.height; ++y, ++i) {
        // No row line exists to name here, so the error names the glyph's header.
        if (i >= lines.size()) Fail(number, "bitmap cut short");
        const std::string& row = lines[i];
        if (static_cast<int>(row.size()) != sheet.width) {
          Fail(i + 1, "row of " + std::to_string(row.size()) + " pixels, expected " +
                          std::to_string(sheet.width));
        }
        for (char c : row) {
          const int value = PixelValue(c);
          if (value < 0) Fail(i + 1, std::string("bad pixel '") + c + "'");
          glyph.pixels.push_back(static_cast<std::uint8_t>(value));
        }
      }
      sheet.glyphs.push_back(std::move(glyph));
    } else {
      Fail(number, "unexpected line: " + line);
    }
  }
  if (sheet.width == 0 || sheet.records == 0) Fail(lines.size(), "size or records missing");
  return sheet;
}

std::vector<std::vector<std::uint8_t>> RecordPixels(const GlyphSheet& sheet) {
  std::vector<std::vector<std::uint8_t>> records(
      sheet.records,
      std::vector<std::uint8_t>(static_cast<std::size_t>(sheet.width) * sheet.height));
  // Records not drawn keep the zeros they were created with.
  for (const auto& glyph : sheet.glyphs) records[glyph.index] = glyph.pixels;
  return records;
}

std::string EncodeGlyphFile(const GlyphSheet& sheet) {
  std::string out;
  // The records carry no index in the file and are found by their offset, so blank ones must be
  // written too.
  for (const auto& pixels : RecordPixels(sheet)) {
    const auto block = gfx::EncodeImage(sheet.width, sheet.height, pixels);
    out.append(block.begin(), block.end());
  }
  return out;
}

std::string FormatGlyphSource(const GlyphSheet& sheet, std::string_view comment) {
  std::string out;
  for (const auto& line : SplitLines(comment)) out += "# " + line + "\n";
  out += "size " + std::to_string(sheet.width) + " " + std::to_string(sheet.height) + "\n";
  out += "records " + std::to_string(sheet.records) + "\n";
  for (const auto& glyph : sheet.glyphs) {
    // The parser skips the empty line put before each header.
    out += "\nglyph " + std::to_string(glyph.index) + " " + glyph.name + "\n";
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        out += PixelChar(glyph.pixels[static_cast<std::size_t>(y) * sheet.width + x]);
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace datatools
