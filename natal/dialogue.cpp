/*
 * Sends what the program says and asks by one of two routes, chosen by session.interactive. In the
 * questions, text is converted to CP866 and goes through the console; otherwise it goes as UTF-8
 * to stdout, or to stderr for refusals and warnings. Ask turns the typed line back into UTF-8, so
 * callers handle one encoding. ConfirmReplace uses Ask in the questions and AskYes in script mode.
 */
#include "natal/dialogue.h"

#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "messages/natal.h"
#include "natal/texts.h"
#include "platform/console/console.h"
#include "platform/console/line_editor.h"
#include "platform/cp866.h"

namespace natal {

Session session;

// A text for the CP866 console: the quotes « and », which the code page lacks,
// as ".
std::string ForConsole(std::string utf8) {
  for (const std::string_view quote : {"«", "»"}) {
    // The search resumes at the same index: the one-byte replacement can't match again, and a
    // quote right behind it is still found.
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
  con::Write(ForConsole(question));
  const con::LineEntry line = con::EditLine(maxLength, con::LineKeys::kEditing);
  // An empty line that was entered comes back as an empty string, so callers can tell it from
  // going back.
  if (line.status != con::LineStatus::kEntered) return std::nullopt;
  std::string utf8;
  std::size_t next = 0;
  // Each mark takes the next character from line.outside, so the two must be walked in step; once
  // outside is used up, a mark converts like any other byte.
  for (const char c : line.text) {
    if (c == con::kOutsideMark && next < line.outside.size()) {
      dos::AppendUtf8(utf8, line.outside[next++]);
    } else {
      utf8 += dos::Cp866ToUtf8(std::string_view(&c, 1));
    }
  }
  return utf8;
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
  // An empty or unclear answer asks again; the loop ends on a yes, a no, or no answer from Ask,
  // which counts as no.
  for (;;) {
    const auto answer = Ask(question + Utf8(kYesNo));
    if (!answer) return false;
    if (IsYes(*answer)) return true;
    const std::string a = FoldName(dos::Utf8ToCp866(*answer));
    if (a == FoldName(std::string(kNo)) || a == "N") return false;
  }
}

}  // namespace natal
