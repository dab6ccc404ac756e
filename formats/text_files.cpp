/*
 * Loads a text file's fields at the first request and answers later ones from the map.
 */
#include "formats/text_files.h"

#include "formats/field_reader.h"
#include "platform/dos_file.h"

namespace forecast {

const std::vector<std::string>* TextFileFields(TextFiles& texts, const std::string& dosName) {
  auto known = texts.byName.find(dosName);
  if (known == texts.byName.end()) {
    std::optional<std::vector<std::string>> fields;
    dos::TextFile file;
    if (dos::OpenReadIfPresent(file, dosName)) {
      fields.emplace();
      while (!NoFieldLeft(file)) fields->push_back(ReadTextField(file));
      dos::Close(file);
    }
    // A missing file is stored as an empty optional, so it is not tried again; map entries stay in
    // place, so earlier pointers survive this insertion.
    known = texts.byName.emplace(dosName, std::move(fields)).first;
  }
  return known->second ? &*known->second : nullptr;
}

}  // namespace forecast
