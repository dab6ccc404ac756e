// How the program speaks: in script mode to stdout and stderr (UTF-8), during the
// questions in the terminal (CP866), where it also reads the answers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "formats/birth_input.h"

namespace natal {

// Program-wide: whether the program asks its questions in the terminal.
struct Session {
  bool interactive = false;
};
extern Session session;

// The exit status of a refused or failed run.
inline constexpr int kRefused = 1;

// A line the program says (UTF-8).
void Say(const std::string& utf8);
// Why the program stops; returns kRefused, the exit status that goes with it.
int Refuse(const std::string& message);
// A warning: the program goes on.
void Warn(const std::string& message);

// A line typed after a question (UTF-8), edited with the line editor's keys;
// nothing when Esc on an empty line goes back or the keys have run out. A
// character outside code page 866 shows as ? and stays in the answer, for the
// answer's reader to refuse by name.
std::optional<std::string> Ask(const std::string& question, std::size_t maxLength = 40);

// Asks until `parse` accepts the answer; nothing when Esc goes back.
template <typename T, typename Parse>
std::optional<std::string> AskValid(const std::string& question, Parse parse) {
  for (;;) {
    const auto answer = Ask(question);
    if (!answer) return std::nullopt;
    const Parsed<T> parsed = parse(*answer);
    if (parsed.value) return answer;
    Say(parsed.error);
  }
}

// Whether a typed answer (UTF-8) is yes: Д or Y, either case.
bool IsYes(const std::string& answer);

// Yes or no to replacing the chart files: in the terminal's questions, else from a
// terminal on stdin; never yes from a pipe.
bool ConfirmReplace(const std::string& question);

}  // namespace natal
