// The forecast's text files (HH\h….TXT, HHB\h….TXT): each is read at its first use
// and kept for the rest of the run, so a file is opened once however many events
// and periods name it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace forecast {

struct TextFiles {
  // By the name as opened (directory included): the file's text fields in order,
  // or nothing for a file (or directory) that does not exist.
  std::map<std::string, std::optional<std::vector<std::string>>, std::less<>> byName;
};

// The text fields of the file `dosName`, read as ReadTextField reads them; nullptr
// when there is no such file.
const std::vector<std::string>* TextFileFields(TextFiles& texts, const std::string& dosName);

}  // namespace forecast
