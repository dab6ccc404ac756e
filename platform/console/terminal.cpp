// The text console and the keyboard on the Linux terminal. The terminal is put into
// raw mode at the first use and always restored at exit: by atexit (also after a
// run-time error, which ends the program through std::exit) and on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT, after which the signal is raised again with its default action.
// While stopped by Ctrl-Z (SIGTSTP) the terminal is restored too, and when the
// program goes on (SIGCONT) its screen is drawn again.

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/console/console.h"
#include "platform/console/terminal_keys.h"
#include "platform/console/terminal_text.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"

namespace {

// Time within which the rest of an escape sequence must arrive; a lone Esc is the
// Esc key.
constexpr int kEscapeWaitMs = 50;

constexpr char kRestoreSequence[] = "\x1b[0m\x1b[?25h";

struct TerminalState {
  bool started = false;
  bool raw = false;
  bool inputEnded = false;
  bool markOutside = false;  // characters outside code page 866 as marked keys
  termios saved{};
  std::deque<int> pending;  // decoded key codes not yet returned
  std::string unread;       // bytes of an unfinished sequence
  std::string output;       // screen text not yet sent to the terminal
  // What has been sent since the screen was last cleared, from the colours and the
  // clear on: sent again, it draws the same screen.
  std::string screen;
  std::string colors;  // the last colour sequence
  // Characters on the cursor's row before it; the screen's width when the row is
  // full and the next character goes to the next row.
  int column = 0;
};

TerminalState state;
volatile std::sig_atomic_t redrawPending = 0;  // set by SIGCONT
volatile std::sig_atomic_t sizeChanged = 1;    // set by SIGWINCH: ask the size again

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Screen text is collected and sent in one write before each key read and at exit:
// the screen of a period is then one write instead of thousands.
constexpr std::size_t kOutputLimit = 1 << 16;

void FlushOutput() {
  if (state.output.empty()) return;
  WriteAll(state.output.data(), state.output.size());
  state.output.clear();
}

// Screen text beyond this is cut at a line end: the lines that stay still fill a
// screen many times over.
constexpr std::size_t kScreenLogLimit = 1 << 18;
constexpr char kClearSequence[] = "\x1b[2J\x1b[H";

void KeepOnScreenLog(std::string_view text) {
  state.screen += text;
  if (state.screen.size() <= kScreenLogLimit) return;
  const std::size_t lineEnd = state.screen.find("\r\n", state.screen.size() - kScreenLogLimit / 2);
  if (lineEnd == std::string::npos) return;
  // The colours in force where the kept part starts.
  std::string colors;
  const std::size_t sequence = state.screen.rfind("\x1b[0;", lineEnd);
  if (sequence != std::string::npos) {
    const std::size_t end = state.screen.find('m', sequence);
    if (end != std::string::npos && end < lineEnd) {
      colors = state.screen.substr(sequence, end + 1 - sequence);
    }
  }
  state.screen = colors + kClearSequence + state.screen.substr(lineEnd + 2);
}

void Output(std::string_view text) {
  KeepOnScreenLog(text);
  state.output += text;
  if (state.output.size() >= kOutputLimit) FlushOutput();
}

// After a stop the terminal may show anything (the shell has had it): the screen
// is sent once more, from its last clear.
void RedrawIfContinued() {
  if (redrawPending == 0) return;
  redrawPending = 0;
  state.output.clear();  // it is part of the screen sent now
  WriteAll("\x1b[0m", 4);
  WriteAll(state.screen.data(), state.screen.size());
}

void ContinueOnSignal(int) {
  redrawPending = 1;
}

void ResizeOnSignal(int) {
  sizeChanged = 1;
}

// Only async-signal-safe calls: this also runs inside the signal handler. SIGTTOU is
// held back meanwhile: when the program was started by a wrapper (make, a script),
// Ctrl-Z stops the wrapper at once and the shell takes the terminal back before this
// runs, and from the background the signal would stop the program in the middle.
void RestoreTerminal() {
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &previous);
  if (state.raw) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &state.saved);
    state.raw = false;
  }
  if (state.started) WriteAll(kRestoreSequence, sizeof kRestoreSequence - 1);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void RestoreAtExit() {
  FlushOutput();
  RestoreTerminal();
}

void RestoreOnSignal(int signalNumber) {
  RestoreTerminal();
  // A report cut short by the signal is not put in place: the old one stays.
  dos::RemovePendingTempsOnSignal();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

termios rawModes{};

// Ctrl-Z: the shell gets its terminal back while the program is stopped, and the
// program its raw mode when it goes on.
void SuspendOnSignal(int) {
  const int savedErrno = errno;
  const bool wasRaw = state.raw;
  RestoreTerminal();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  struct sigaction again {};
  again.sa_handler = SuspendOnSignal;
  sigemptyset(&again.sa_mask);
  ::sigaction(SIGTSTP, &again, nullptr);
  if (wasRaw && ::tcsetattr(STDIN_FILENO, TCSANOW, &rawModes) == 0) state.raw = true;
  errno = savedErrno;
}

void Start() {
  if (state.started) {
    RedrawIfContinued();
    return;
  }
  state.started = true;
  std::atexit(RestoreAtExit);
  struct sigaction action {};
  action.sa_handler = RestoreOnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    ::sigaction(signalNumber, &action, nullptr);
  }
  struct sigaction suspend {};
  suspend.sa_handler = SuspendOnSignal;
  sigemptyset(&suspend.sa_mask);
  ::sigaction(SIGTSTP, &suspend, nullptr);
  struct sigaction resume {};
  resume.sa_handler = ContinueOnSignal;
  sigemptyset(&resume.sa_mask);
  ::sigaction(SIGCONT, &resume, nullptr);
  struct sigaction resize {};
  resize.sa_handler = ResizeOnSignal;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, nullptr);
  if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &state.saved) == 0) {
    termios raw = state.saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    rawModes = raw;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) state.raw = true;
  }
}

// Waits up to `timeoutMs` (-1: for ever) for input and appends what is there.
// Returns false on timeout; the end of the input sets inputEnded.
bool ReadMore(int timeoutMs) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&fd, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) RedrawIfContinued();
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char buffer[256];
  ssize_t n = 0;
  do {
    n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    state.inputEnded = true;
    return false;
  }
  state.unread.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// Decodes what has been read, waiting briefly for the rest of a started sequence.
void DecodeUnread() {
  for (;;) {
    con::DecodedKeys keys = con::DecodeTerminalKeys(state.unread, false, state.markOutside);
    if (keys.incomplete && ReadMore(kEscapeWaitMs)) continue;
    if (keys.incomplete) keys = con::DecodeTerminalKeys(state.unread, true, state.markOutside);
    state.pending.insert(state.pending.end(), keys.codes.begin(), keys.codes.end());
    state.unread.erase(0, keys.consumed);
    return;
  }
}

// SGR colour number of a text-mode colour (0..15).
int AnsiColor(int color) {
  static constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[color & 7];
}

}  // namespace

namespace con {

void ClearScreen() {
  Start();
  state.screen = state.colors;
  Output(kClearSequence);
  state.column = 0;
}

void MoveToColumn(int column) {
  Start();
  if (column < 1) column = 1;
  Output("\x1b[" + std::to_string(column) + "G");
  state.column = std::min(column - 1, TerminalSize().columns - 1);
}

void Write(std::string_view cp866) {
  Start();
  Output(con::TerminalText(cp866));
  const int width = TerminalSize().columns;
  for (const char c : cp866) {
    if (c == '\r' || c == '\n') {
      state.column = 0;
    } else if (c == '\t') {
      state.column = std::min((state.column / 8 + 1) * 8, width);
    } else if (c != '\a') {
      state.column = state.column >= width ? 1 : state.column + 1;
    }
  }
}

void EndLine() {
  Start();
  Output("\r\n");
  state.column = 0;
}

void CursorBack(std::size_t count) {
  Start();
  if (count == 0) return;
  const int width = TerminalSize().columns;
  int target = state.column - static_cast<int>(count);
  int rowsUp = 0;  // a full row (column == width): the cursor is still on it
  while (target < 0) {
    target += width;
    ++rowsUp;
  }
  if (rowsUp > 0) Output("\x1b[" + std::to_string(rowsUp) + "A");
  Output("\x1b[" + std::to_string(target + 1) + "G");
  state.column = target;
}

void SetColors(int foreground, int background) {
  Start();
  const int fg = (foreground & 8 ? 90 : 30) + AnsiColor(foreground);
  const int bg = (background & 8 ? 100 : 40) + AnsiColor(background);
  state.colors = "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
  Output(state.colors);
}

bool InputEnded() {
  return state.inputEnded && state.pending.empty();
}

bool KeysFromTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

bool ScreenOnTerminal() {
  return ::isatty(STDOUT_FILENO) != 0;
}

ScreenSize TerminalSize() {
  static ScreenSize size;
  Start();
  if (sizeChanged != 0) {
    sizeChanged = 0;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      size = ScreenSize{ws.ws_row, ws.ws_col};
    } else {
      size = ScreenSize{};
    }
  }
  return size;
}

void MarkCharactersOutsideCodePage(bool on) {
  state.markOutside = on;
}

}  // namespace con

namespace kbd {

// The end of the input (a closed terminal or pipe) reads as Esc, so every dialogue
// can still be left.
int ReadKey() {
  Start();
  FlushOutput();
  while (state.pending.empty()) {
    if (state.inputEnded) return kEsc;
    if (ReadMore(-1) || !state.unread.empty()) DecodeUnread();
  }
  const int code = state.pending.front();
  state.pending.pop_front();
  return code;
}

bool KeyPressed() {
  Start();
  FlushOutput();
  if (state.pending.empty() && !state.inputEnded && ReadMore(0)) DecodeUnread();
  return !state.pending.empty() || state.inputEnded;
}

}  // namespace kbd
