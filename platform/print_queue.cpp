/*
 * Runs the system's print commands as child processes and reduces each outcome to true or false.
 * Both the destination check and the job submission go through RunCommand, which ties the child's
 * standard input and output to pipes, serves both pipes from one poll loop and then collects the
 * exit status. A single deadline covers the transfer and the wait for the child to exit.
 */
#include "platform/print_queue.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace dos {
namespace {

// Monotonic time, so that setting the system clock does not move a running deadline.
long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Runs `program` with `arguments`, feeding it `input` and collecting its standard
// output; its standard error is dropped. True when it ended by itself with status 0
// within the time limit; a program still running then is killed.
bool RunCommand(const char* program, const std::vector<std::string>& arguments,
                std::string_view input, std::string* output, int timeLimitMs) {
  int in[2];
  int out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // If the child kept its copy of the write end, it would never see end of file on its own input.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into `words`, which must therefore be complete before they are taken.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends; its own copy of out[1] would keep the read loop from ever
  // seeing end of file.
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  // A command that stops reading must not end the program by SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);

  const long deadline = NowMs() + timeLimitMs;
  std::size_t written = 0;
  bool inputOpen = true;
  if (input.empty()) {
    close(in[1]);
    inputOpen = false;
  }
  bool outputOpen = true;
  bool inTime = true;
  while (inputOpen || outputOpen) {
    const long left = deadline - NowMs();
    if (left <= 0) {
      inTime = false;
      break;
    }
    // poll skips an entry with a negative descriptor, which is how a closed input is left out.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {inputOpen ? in[1] : -1, POLLOUT, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      // Output is read even when the caller does not want it, so the child cannot stall on a full
      // pipe.
      if (n > 0 && output != nullptr) output->append(buffer, static_cast<std::size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR)) outputOpen = false;
    }
    if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A broken pipe ends the input early and leaves `written` short, which makes the final
      // result false.
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
        close(in[1]);
        inputOpen = false;
      }
    }
  }
  if (inputOpen) close(in[1]);
  close(out[0]);
  sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  if (!inTime) kill(child, SIGKILL);
  // A child may close its output and still be running, so its exit is checked every 10 ms until
  // the deadline; after a kill the wait simply blocks.
  for (;;) {
    const pid_t done = waitpid(child, &status, inTime ? WNOHANG : 0);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return false;
    if (done == 0) {
      if (NowMs() >= deadline) {
        kill(child, SIGKILL);
        inTime = false;
      } else {
        usleep(10000);
      }
    }
  }
  return inTime && written == input.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool PrintDestinationExists() {
  std::string listing;
  if (!RunCommand("lpstat", {"-e"}, {}, &listing, 10000)) return false;
  return listing.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool SendToPrintQueue(const std::vector<std::string>& arguments, std::string_view input,
                      int timeLimitMs) {
  return RunCommand("lp", arguments, input, nullptr, timeLimitMs);
}

std::vector<std::string> TextPrintOptions() {
  return {"-o", "media=A4", "-o", "document-format=text/plain;charset=utf-8"};
}

std::vector<std::string> PicturePrintOptions() {
  return {"-o", "media=A4", "-o", "fit-to-page"};
}

}  // namespace dos
