/*
 * Reads a line with the plain keys, even on a terminal, returning its text.
 */
#include <string>

#include "platform/console/console.h"
#include "platform/console/line_editor.h"

namespace con {

std::string ReadLine(std::size_t maxLength) {
  return EditLine(maxLength, LineKeys::kPlain).text;
}

}  // namespace con
