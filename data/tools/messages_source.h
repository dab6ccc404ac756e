// The programs' own texts (messages, menu lines, prompts, option help): a readable
// source, UTF-8, one text a row, compiled into a C++ header of CP866 constants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct MessageText {
  std::string name;   // kName, or names::kName inside a namespace of the program
  std::string cp866;  // the text's bytes
  std::string utf8;   // the text as the source spells it
};

// One option of the program's command line, as --help shows it.
struct OptionText {
  std::string name;   // --name
  MessageText value;  // the value word ("" for an option without a value)
  MessageText help;   // its line of --help
};

struct MessageSource {
  std::vector<MessageText> texts;
  std::vector<OptionText> options;  // in the order of --help
};

// Rows "name<TAB>\"text\"": the text between the quotes exactly as it stands
// (blanks at either end count), not empty and without a double quote of its own.
// Names are C++ constants (k and a capital letter, then letters and digits) and
// stand once. Rows "--option<TAB>\"VALUE\"<TAB>\"help\"" are the program's
// options, the value word empty ("") for an option without one. Blank lines and
// lines beginning with '#' are left out; a source holds at least one row. Throws
// std::runtime_error "line <n>: <what>" at the first fault.
MessageSource ParseMessages(std::string_view source);

// The header: each text a `dos::Cp866Text` constant in `nameSpace`, with its UTF-8
// spelling as a comment; kMessageTable listing every text by name in source order;
// and, when the source has options, kOptions, their `dos::OptionSpec`s in order.
// `sourceName` is named in the header's first line.
std::string MessagesHeader(const MessageSource& source, std::string_view nameSpace,
                           std::string_view sourceName);

}  // namespace datatools
