/*
 * Builds comparison keys for place names. CP866 and UTF-8 names both end in AtlasKey, so spellings
 * differing only in case, Ё or apostrophes meet in one key.
 */
#include "formats/place_key.h"

#include <utility>

#include "platform/cp866.h"

namespace natal {

std::string FoldName(const std::string& cp866) {
  std::string out = dos::UpperCp866(cp866);
  for (char& c : out) {
    if (c == '\xF0') c = '\x85';  // Ё as Е
  }
  return out;
}

std::string FoldNeighbourLetters(std::string_view utf8) {
  static constexpr std::pair<std::string_view, std::string_view> kLetters[] = {
      {"і", "и"}, {"І", "И"}, {"ґ", "г"}, {"Ґ", "Г"}, {"’", "'"}, {"ʼ", "'"}};
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kLetters) {
      // Matching at every byte is sound: in UTF-8 no character's sequence begins inside another's.
      if (utf8.substr(i, from.size()) == from) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[i++];
  }
  return out;
}

std::string AtlasKey(const std::string& cp866) {
  std::string key = FoldName(cp866);
  std::erase(key, '\'');
  return key;
}

std::string AtlasKeyOfUtf8(std::string_view utf8) {
  // Letters are replaced before the conversion because CP866 has no codes for і and ґ.
  return AtlasKey(dos::Utf8ToCp866(FoldNeighbourLetters(utf8)));
}

}  // namespace natal
