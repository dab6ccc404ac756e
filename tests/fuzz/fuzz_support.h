// What every fuzz target shares: a private working directory holding the delivered
// data set, the end of a program run as an ordinary outcome, and checks that a run
// wrote nothing outside its directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_script.h"

namespace fuzz {

// In the fuzz build a run-time error report does not end the process:
// it throws this, so that the next input can run in the same process.
struct ProgramEnd {
  int status = 0;
  std::string place;  // the file of the run-time error
};

// Relative path ('/' between steps) -> bytes.
using FileSet = std::map<std::string, std::string>;

// Creates <tmp>/astro-fuzz-XXXXXX/work with the delivered data set (the build's
// data directory); removed at exit. Call once, from LLVMFuzzerInitialize.
void EnterWorkDirectory();

// Before each input: enters the working directory, whose top level holds exactly the
// data set's files again, `replaced` written over them (new names added). The
// subdirectories are left as they are, apart from the files named in `replaced`.
void ResetWorkDirectory(const FileSet& replaced = {});

// After each input: aborts (a finding) when anything was created beside the
// working directory or the run left it; then returns to where the fuzzer started.
void CheckNothingOutside();

// The file descriptors open now.
std::set<int> OpenDescriptors();
// Closes what was opened since `before`: the program ends at a run-time error with
// its files open, which the exit would close; here the next input runs instead.
void CloseFilesOpenedSince(const std::set<int>& before);

// Runs one program session: returns the status of a run-time error, -1
// when the scripted keys ran out, 0 when `session` returned by itself.
template <class Session>
int RunSession(Session&& session) {
  const std::set<int> before = OpenDescriptors();
  int status = 0;
  try {
    session();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const kbd::ScriptExhausted&) {
    status = -1;
  }
  CloseFilesOpenedSince(before);
  return status;
}

// Queues the bytes as key codes (an extended key is 0 and its scan code, two bytes).
void ScriptBytes(const std::uint8_t* data, std::size_t size);

// Aborts with a message: a property of a run failed.
[[noreturn]] void Finding(std::string_view what);

}  // namespace fuzz
