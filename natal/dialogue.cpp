#include "natal/dialogue.h"

#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "messages/natal.h"
#include "natal/texts.h"
#include "platform/console/console.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"

namespace natal {

Session session;

// A text for the CP866 console: the quotes « and », which the code page lacks,
// as ".
std::string ForConsole(std::string utf8) {
  for (const std::string_view quote : {"«", "»"}) {
    for (std::size_t at = utf8.find(quote); at != std::string::npos; at = utf8.find(quote, at)) {
      utf8.replace(at, quote.size(), "\"");
    }
  }
  return dos::Utf8ToCp866(utf8);
}

void Say(const std::string& utf8) {
  if (session.interactive) {
    con::Write(ForConsole(utf8));
    con::EndLine();
  } else {
    std::cout << utf8 << "\n";
  }
}

int Refuse(const std::string& message) {
  if (session.interactive) {
    Say(message);
  } else {
    std::cerr << "natal: " << message << "\n";
  }
  return kRefused;
}

void Warn(const std::string& message) {
  if (session.interactive) {
    Say(Utf8(kWarning) + message);
  } else {
    std::cerr << "natal: " << Utf8(kWarningInScript) << message << "\n";
  }
}

std::optional<std::string> Ask(const std::string& question, std::size_t maxLength) {
  constexpr char kForeign = '\x01';  // where a character outside the code page stands
  con::Write(ForConsole(question));
  std::string text;
  std::vector<char32_t> foreign;  // those characters, in order
  const auto erase = [&] {
    if (text.empty()) return;
    if (text.back() == kForeign) foreign.pop_back();
    text.pop_back();
    con::Write("\b \b");
  };
  const auto append = [&](char c, char shown) {
    if (text.size() >= maxLength) return;
    text += c;
    con::Write(std::string_view(&shown, 1));
  };
  for (;;) {
    const int key = kbd::ReadKey();
    if (key == 0) {
      const int scan = kbd::ReadKey();
      if (scan == kbd::kLeft) erase();
      if (scan == kbd::kOutsideCodePage) {
        const auto code = static_cast<char32_t>(kbd::ReadKey());
        if (text.size() < maxLength) foreign.push_back(code);
        append(kForeign, '?');
      }
    } else if (key == kbd::kEnter) {
      con::EndLine();
      std::string utf8;
      std::size_t next = 0;
      for (const char c : text) {
        if (c == kForeign) {
          dos::AppendUtf8(utf8, foreign[next++]);
        } else {
          utf8 += dos::Cp866ToUtf8(std::string_view(&c, 1));
        }
      }
      return utf8;
    } else if (key == kbd::kEsc && !text.empty()) {
      while (!text.empty()) erase();
    } else if (key == kbd::kEsc) {
      con::EndLine();
      return std::nullopt;
    } else if (key == kbd::kBackspace) {
      erase();
    } else if (key >= ' ' && key <= 255) {
      append(static_cast<char>(key), static_cast<char>(key));
    }
  }
}

bool IsYes(const std::string& answer) {
  const std::string a = FoldName(dos::Utf8ToCp866(answer));
  return a == FoldName(std::string(kYes)) || a == "Y";
}

namespace {

// From a terminal on stdin only: the first letter of the line decides.
bool AskYes(const std::string& question) {
  if (!isatty(STDIN_FILENO)) return false;
  std::cout << question << Utf8(kYesNoInScript) << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer.rfind(Utf8(kYesSmall), 0) == 0 || answer.rfind(Utf8(kYes), 0) == 0 ||
         answer.rfind("y", 0) == 0 || answer.rfind("Y", 0) == 0;
}

}  // namespace

bool ConfirmReplace(const std::string& question) {
  if (!session.interactive) return AskYes(question);
  for (;;) {
    const auto answer = Ask(question + Utf8(kYesNo));
    if (!answer) return false;
    if (IsYes(*answer)) return true;
    const std::string a = FoldName(dos::Utf8ToCp866(*answer));
    if (a == FoldName(std::string(kNo)) || a == "N") return false;
  }
}

}  // namespace natal
