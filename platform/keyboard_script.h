// Scripted keys for tests: the test back-end's ReadKey takes codes from this queue
// and throws ScriptExhausted when it is empty, so no test can wait forever.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace kbd {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

void ScriptClear();
void ScriptKeys(std::initializer_list<int> codes);  // raw codes: 0, 72 for Up
void ScriptText(std::string_view cp866);            // one code per byte
void ScriptExtended(int scanCode);                  // 0 then the scan code
int ScriptRemaining();

}  // namespace kbd
