// The printer as the system's print queue: a printout goes to the standard "lp"
// command (a fixed argument list, no shell), converted to UTF-8. A queue that cannot
// be reached, or refuses the printout, is the printer's I/O error.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/console/printer.h"
#include "platform/console/printout.h"
#include "platform/cp866.h"
#include "platform/print_queue.h"

extern char** environ;

namespace prn {
namespace {

Printout printout;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs "lp -s" with the text on its standard input; true when it accepted it.
bool Spool(const std::string& utf8) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
  // A4 paper, and the text's character set so that Cyrillic prints.
  char lp[] = "lp";
  char silent[] = "-s";
  char option[] = "-o";
  char media[] = "media=A4";
  char option2[] = "-o";
  char format[] = "document-format=text/plain;charset=utf-8";
  char* argv[] = {lp, silent, option, media, option2, format, nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  if (spawned != 0) {
    ::close(pipeFds[1]);
    return false;
  }
  // A queue that stops reading must not end the program by SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const bool written = WriteAll(pipeFds[1], utf8);
  ::close(pipeFds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void MoveToColumn(int column) {
  PrintoutMoveToColumn(printout, column);
}
void Write(std::string_view cp866) {
  PrintoutWrite(printout, cp866);
}
void EndLine() {
  PrintoutEndLine(printout);
}

int SendPrintout() {
  if (printout.text.empty()) return 0;
  if (!Spool(dos::Cp866ToUtf8(printout.text))) return kIoError;
  printout = Printout{};
  return 0;
}

void DiscardPrintout() {
  printout = Printout{};
}

std::string TakePrintout() {
  std::string text = std::move(printout.text);
  printout = Printout{};
  return text;
}

bool HasDestination() {
  return dos::PrintDestinationExists();
}

}  // namespace prn
