#include "natal/dialogue.h"

#include <unistd.h>

#include <iostream>
#include <string_view>

#include "messages/natal.h"
#include "natal/texts.h"
#include "platform/console/console.h"
#include "platform/console/line_editor.h"
#include "platform/cp866.h"

namespace natal {

Session session;

void Say(const std::string& utf8) {
  if (session.interactive) {
    con::Write(dos::Utf8ToCp866(utf8));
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
  con::Write(dos::Utf8ToCp866(question));
  const con::LineEntry line = con::EditLine(maxLength, con::LineKeys::kEditing);
  if (line.status != con::LineStatus::kEntered) return std::nullopt;
  return dos::Cp866ToUtf8(line.text);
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
