// Keys from a test script: a queue of BIOS key codes.
#include <deque>
#include <initializer_list>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/keyboard_script.h"

namespace kbd {
namespace {

std::deque<int> gQueue;

}  // namespace

void ScriptClear() {
  gQueue.clear();
}

void ScriptKeys(std::initializer_list<int> codes) {
  gQueue.insert(gQueue.end(), codes);
}

void ScriptText(std::string_view cp866) {
  // The cast keeps codes above 127 positive where char is signed: byte 0x80 queues 128, not -128.
  for (const char c : cp866) gQueue.push_back(static_cast<unsigned char>(c));
}

void ScriptExtended(int scanCode) {
  // One key takes two entries, so a reader must call ReadKey twice, getting 0 first.
  gQueue.push_back(0);
  gQueue.push_back(scanCode);
}

int ScriptRemaining() {
  return static_cast<int>(gQueue.size());
}

int ReadKey() {
  // A deque must not be popped when empty; a script that runs out throws instead of waiting.
  if (gQueue.empty()) throw ScriptExhausted();
  const int code = gQueue.front();
  gQueue.pop_front();
  return code;
}

bool KeyPressed() {
  return !gQueue.empty();
}

}  // namespace kbd
