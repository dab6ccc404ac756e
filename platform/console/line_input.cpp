#include <string>

#include "platform/console/console.h"
#include "platform/keyboard.h"

namespace con {
namespace {

void EraseLast(std::string& text) {
  if (text.empty()) return;
  text.pop_back();
  EraseBack();
}

}  // namespace

std::string ReadLine(std::size_t maxLength) {
  std::string text;
  for (;;) {
    const int key = kbd::ReadKey();
    if (key == 0) {
      if (kbd::ReadKey() == kbd::kLeft) EraseLast(text);
    } else if (key == kbd::kEnter) {
      EndLine();
      return text;
    } else if (key == kbd::kBackspace) {
      EraseLast(text);
    } else if (key == kbd::kEsc && InputEnded()) {
      EndLine();  // no key can end the line any more
      return text;
    } else if (key == kbd::kEsc) {
      while (!text.empty()) EraseLast(text);
    } else if (key >= 32 && key <= 255 && text.size() < maxLength) {
      text += static_cast<char>(key);
      Write(std::string_view(&text.back(), 1));
    }
  }
}

}  // namespace con
