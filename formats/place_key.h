// How place names are compared: in capitals, Ё as Е; for the atlas also without
// apostrophes, and with the letters of Ukrainian and Belarusian that code page 866
// lacks written as it writes them. The atlas's generator builds its index with the
// same functions the search uses, so a typed name and a stored one meet.
#pragma once

#include <string>
#include <string_view>

namespace natal {

// CP866 capitals, Ё as Е: the comparison of geo.dta names and typed answers.
std::string FoldName(const std::string& cp866);

// A place name in UTF-8 with the letters of Ukrainian and Belarusian that code page
// 866 lacks written as it writes them: і as и, ґ as г, the apostrophes ’ and ʼ as '.
// (ї, є and ў are in the code page.) So «Київ» and «Мінськ» can be typed and found.
std::string FoldNeighbourLetters(std::string_view utf8);

// The atlas's key of a CP866 name: FoldName without apostrophes.
std::string AtlasKey(const std::string& cp866);

// The atlas's key of a UTF-8 name.
std::string AtlasKeyOfUtf8(std::string_view utf8);

}  // namespace natal
