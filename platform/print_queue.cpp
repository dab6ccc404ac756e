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

// A program started with pipes to its standard input and from its standard output.
struct Child {
  pid_t pid = 0;
  int input = -1;   // written to: the program's standard input
  int output = -1;  // read from: the program's standard output
};

// Starts `program` with `arguments`; its standard error goes to /dev/null. False
// when it could not be started (no pipe is left open then).
bool Spawn(const char* program, const std::vector<std::string>& arguments, Child& child) {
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
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&child.pid, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  child.input = in[1];
  child.output = out[0];
  return true;
}

// Feeds `input` to the child and collects its output (when `output` is not null)
// until both pipes are done or `deadline` has passed, then closes both pipes.
// False when the deadline passed; `written` counts the bytes of input taken.
bool Exchange(const Child& child, std::string_view input, std::string* output, long deadline,
              std::size_t& written) {
  // A command that stops reading must not end the program by SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  bool inputOpen = true;
  if (input.empty()) {
    close(child.input);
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
    pollfd fds[2] = {{child.output, POLLIN, 0}, {inputOpen ? child.input : -1, POLLOUT, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[4096];
      const ssize_t n = read(child.output, buffer, sizeof buffer);
      if (n > 0 && output != nullptr) output->append(buffer, static_cast<std::size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR)) outputOpen = false;
    }
    if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(child.input, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
        close(child.input);
        inputOpen = false;
      }
    }
  }
  if (inputOpen) close(child.input);
  close(child.output);
  sigaction(SIGPIPE, &previous, nullptr);
  return inTime;
}

// Waits for the child to end, killing it once `deadline` has passed (at once when
// `inTime` is already false, which it then becomes). False when waiting failed.
bool WaitForExit(pid_t child, long deadline, bool& inTime, int& status) {
  if (!inTime) kill(child, SIGKILL);
  for (;;) {
    const pid_t done = waitpid(child, &status, inTime ? WNOHANG : 0);
    if (done == child) return true;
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
}

// Runs `program` with `arguments`, feeding it `input` and collecting its standard
// output; its standard error is dropped. True when it ended by itself with status 0
// within the time limit; a program still running then is killed.
bool RunCommand(const char* program, const std::vector<std::string>& arguments,
                std::string_view input, std::string* output, int timeLimitMs) {
  Child child;
  if (!Spawn(program, arguments, child)) return false;
  const long deadline = NowMs() + timeLimitMs;
  std::size_t written = 0;
  bool inTime = Exchange(child, input, output, deadline, written);
  int status = 0;
  if (!WaitForExit(child.pid, deadline, inTime, status)) return false;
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
